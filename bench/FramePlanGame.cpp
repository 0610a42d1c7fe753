// The game of a benchmark that works through a frame plan: its hooks do nothing but run the
// plan's next frame. Linked into such a benchmark beside its own WinMain.
#include "FramePlan.h"

#include "QRV.h"

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    FramePlan::RunFrame();
}

void QRV::Destroy() {}
