/* Test-only stand-in: starting and releasing the image-processing system, as the
   generated main.c calls it (see vsqdef.h). */
#ifndef TESSEL_TEST_VSQSYS_H
#define TESSEL_TEST_VSQSYS_H

#ifdef MULTI_BOARD_CONFIG
DEVID OpenIPDev(int boardNo, int opt);
int GetIPLastError(void);
int InitIP(DEVID devID);
void CloseIPDev(DEVID devID);
#else
int StartIP(int boardNo, int opt);
int InitIP(void);
void StopIP(int boardNo);
#endif

#endif
