// The curses driver lands here.
