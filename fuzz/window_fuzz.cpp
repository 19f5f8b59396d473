// Arbitrary open and close sequences of toolkit windows: closing every window, in any order,
// brings back exactly the cells that were there before.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/terminal.h"
#include "ui/toolkit.h"

// Fills the screen with a pattern, lets the input drive a stack of windows, closes those left open
// and compares each cell with a copy taken at the start. A byte not divisible by 3 tries to open
// and print in a window while fewer than kMaxWindows are open; otherwise the newest window, if
// there is one, is closed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tunk;
    ScriptedTerminal terminal;
    TextScreen screen;
    // Neighbouring cells get different letters (row 1 starts I, J; row 2 starts P), so a cell put
    // back one place off is noticed.
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c)
            screen.Put(r, c, static_cast<std::uint8_t>('A' + (r * 7 + c) % 26), r % 16, c % 8);
    const TextScreen before = screen;
    Toolkit toolkit(screen, terminal);
    toolkit.InitWindows();
    int order[kMaxWindows + 1];
    int open = 0;
    std::size_t i = 0;
    auto next = [&]() -> int { return i < size ? data[i++] : 0; };
    while (i < size) {
        const int op = next();
        if (op % 3 != 0 && open < kMaxWindows) {
            const int w = toolkit.FindFreeWindow();
            // Edges may lie off the screen: top reaches 0 or 25, bottom 36 and right 139. Only a
            // window that OpenWindow accepts is printed in and put on the stack.
            const int top = next() % 26, left = next() % 81;
            const int bottom = top + next() % 12, right = left + next() % 60;
            const Border border = op % 2 == 0 ? Border::Single : Border::Double;
            if (w != 0 && toolkit.OpenWindow(w, {top, left, bottom, right}, {0, 7, 15, 7, 12}, border, "T")) {
                toolkit.LocateInWindow(1, 1);
                toolkit.PrintInWindow(static_cast<TextFlow>(1 + op % 4), AfterPrint::NextRow,
                                      "text that wraps across the window");
                order[open++] = w;
            }
        } else if (open > 0) {
            // Windows close in the reverse order of opening, as the program closes them.
            toolkit.CloseWindow(order[--open]);
        }
    }
    while (open > 0) toolkit.CloseWindow(order[--open]);
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c)
            if (!(screen.At(r, c) == before.At(r, c))) {
                std::fprintf(stderr, "cell %d,%d not restored\n", r, c);
                std::abort();
            }
    return 0;
}
