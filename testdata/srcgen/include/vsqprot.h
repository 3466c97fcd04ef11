/* Test-only stand-in: the display, image-memory and video-input calls of the generated
   main.c (see vsqdef.h). */
#ifndef TESSEL_TEST_VSQPROT_H
#define TESSEL_TEST_VSQPROT_H

#ifdef MULTI_BOARD_CONFIG
#define VSQ_DEV DEVID devID,
#else
#define VSQ_DEV
#endif

int SetConfigDisp(VSQ_DEV const ConfigDispPara *para);
int SetDispPalette(VSQ_DEV int palette, const DispPaletteTbl *table);
int AllocImg(VSQ_DEV int size);
int AllocRGBImg(VSQ_DEV int size);
int ActiveVideoPort(VSQ_DEV int port);
int SelectCamera(VSQ_DEV int cameraPort, int camera);
int SetVideoFrame(VSQ_DEV int scan, int frameSize);
int SetVFDelay(VSQ_DEV int hDelay, int vDelay);
int SetTriggerMode(VSQ_DEV int mode, int shutterSpeed);

#undef VSQ_DEV

#endif
