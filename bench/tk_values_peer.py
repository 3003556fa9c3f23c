"""The Tk peer of the widget value workloads (Debian python3-tk, under Xvfb);
prints the seconds of its loop alone:

  tk_values_peer.py text    10^4 Entry delete/insert/get round trips
  tk_values_peer.py table   a 100 x 100 grid of Entry widgets filled with
                            insert of the number with 3 decimals, read back
                            with get and float
"""
import sys
import time
import tkinter

what = sys.argv[1] if len(sys.argv) > 1 else "text"
root = tkinter.Tk()
check = 0.0
if what == "text":
    field = tkinter.Entry(root)
    field.pack()
    root.update()
    t0 = time.perf_counter()
    for k in range(10000):
        field.delete(0, tkinter.END)
        field.insert(0, "value %d" % k)
        check += ord(field.get()[6])
    seconds = time.perf_counter() - t0
else:
    n = 100
    cells = [[tkinter.Entry(root, width=6) for _ in range(n)] for _ in range(n)]
    for r in range(n):
        for c in range(n):
            cells[r][c].grid(row=r, column=c)
    root.update()
    t0 = time.perf_counter()
    for r in range(n):
        for c in range(n):
            cells[r][c].delete(0, tkinter.END)
            cells[r][c].insert(0, "%.3f" % (r + 1 + (c + 1) / 1000.0))
    values = [float(cells[r][c].get()) for r in range(n) for c in range(n)]
    seconds = time.perf_counter() - t0
    check = sum(values)
print("%.6f %g" % (seconds, check))
root.destroy()
