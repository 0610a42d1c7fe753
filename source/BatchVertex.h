// One corner as the batched view sends it to OpenGL, interleaved in one array: position on the
// screen, texture coordinate, then the sprite's colour. Private to the framework and its benchmark.
#ifndef ORRIVANE_BATCHVERTEX_H
#define ORRIVANE_BATCHVERTEX_H

struct BatchVertex
{
    float xCor_m;
    float yCor_m;
    float zCor_m;
    float sCor_m;
    float tCor_m;
    float red_m;
    float green_m;
    float blue_m;
    float alpha_m;
};

#endif
