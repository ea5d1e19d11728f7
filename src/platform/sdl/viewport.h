// Where the 320x200 screen sits in a window of any size.
#pragma once

struct viewport {
    int x, y, w, h;
};

// The largest whole multiple of the screen that fits the area, centred with
// black bars; an area smaller than the screen gets it shrunk, aspect kept.
viewport fitscreen(int areaw, int areah);
// The screen pixel under a point of the area; points on the bars or outside
// give the nearest edge pixel.
void topixel(const viewport& v, int ax, int ay, int* sx, int* sy);
