"""The Tk peer of the table workload (Debian python3-tk, under Xvfb): a grid
of 100 x 100 Entry widgets of 8 characters in a frame inside a canvas with
both scroll bars, 20 rows high, created and shown, then scrolled through top
to bottom and left to right one percent at a time, drawn at every step."""
import tkinter

root = tkinter.Tk()
canvas = tkinter.Canvas(root, width=800, height=20 * 21)
xbar = tkinter.Scrollbar(root, orient=tkinter.HORIZONTAL, command=canvas.xview)
ybar = tkinter.Scrollbar(root, orient=tkinter.VERTICAL, command=canvas.yview)
canvas.configure(xscrollcommand=xbar.set, yscrollcommand=ybar.set)
ybar.pack(side=tkinter.RIGHT, fill=tkinter.Y)
xbar.pack(side=tkinter.BOTTOM, fill=tkinter.X)
canvas.pack(side=tkinter.LEFT)
grid = tkinter.Frame(canvas)
for r in range(100):
    for col in range(100):
        tkinter.Entry(grid, width=8).grid(row=r, column=col)
canvas.create_window(0, 0, window=grid, anchor=tkinter.NW)
root.update()
canvas.configure(scrollregion=canvas.bbox("all"))
for p in range(1, 101):
    canvas.yview_moveto(p / 100.0)
    root.update()
for p in range(1, 101):
    canvas.xview_moveto(p / 100.0)
    root.update()
root.destroy()
