"""The Tk peer of the widget workloads (Debian python3-tk, under Xvfb):

  tk_peer.py dialog   1000 labels in 50 frames packed side by side, each
                      frame holding 20 labels packed top to bottom, shown and
                      drawn once (update until idle: the first paint)
  tk_peer.py doevnt   10^5 update calls with nothing waiting beside a shown window
"""
import sys
import tkinter

what = sys.argv[1] if len(sys.argv) > 1 else "dialog"
root = tkinter.Tk()
if what == "dialog":
    for k in range(50):
        frame = tkinter.Frame(root)
        frame.pack(side=tkinter.LEFT)
        for j in range(20):
            tkinter.Label(frame, text="label %d" % (20 * k + j)).pack(side=tkinter.TOP)
    root.update()
else:
    tkinter.Label(root, text="x").pack()
    root.update()
    for _ in range(100000):
        root.update()
root.destroy()
