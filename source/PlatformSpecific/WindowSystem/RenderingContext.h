// The rendering contexts the layer has handed out.
#ifndef ORRIVANE_RENDERINGCONTEXT_H
#define ORRIVANE_RENDERINGCONTEXT_H

// Deletes every context still alive, so that a test can start afresh.
void DeleteEveryRenderingContext();

#endif
