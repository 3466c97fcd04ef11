/* Test-only stand-in for the board SDK's definitions, written from the calls that the
   generated main.c makes and nothing more. It lets a real compiler check the generated
   text; it is not the SDK's header and says nothing about the SDK beyond those calls.
   With MULTI_BOARD_CONFIG defined (as the generated projects define it for multi-board
   systems) the calls take a device handle first. */
#ifndef TESSEL_TEST_VSQDEF_H
#define TESSEL_TEST_VSQDEF_H

/* main.c calls memset without including <string.h>. */
#include <string.h>

typedef struct {
  unsigned char Alpha;
  unsigned char Red;
  unsigned char Green;
  unsigned char Blue;
} DURGB_Color;

typedef struct {
  DURGB_Color Color[17];
} DispPaletteTbl;

typedef struct {
  int xsize;
  int ysize;
  int dpx;
  int dpy;
  int disp_plane;
  int overlay_plane;
  int overlay_pallet;
} ConfigDispPara;

#ifdef MULTI_BOARD_CONFIG
typedef struct VsqDevice *DEVID;
#define VSQX_NULL ((DEVID)0)
#endif

enum {
  DISP_PLANE_1 = 1,
  DISP_PLANE_2,
  DISP_PLANE_3,
  DISP_PLANE_4,
  DISP_PLANE_5,
  DISP_PLANE_6,
  DISP_PLANE_7,
  DISP_PLANE_8
};
enum { DISP_PALLET_1 = 1, DISP_PALLET_2, DISP_PALLET_3, DISP_PALLET_4 };

/* Sizes: lines in the upper 16 bits, pixels per line in the lower 16. */
#define VSQ_SIZE(h, v) (((v) << 16) | (h))
enum {
  IMG_FS_256H_256V = VSQ_SIZE(256, 256),
  IMG_FS_256H_512V = VSQ_SIZE(256, 512),
  IMG_FS_320H_256V = VSQ_SIZE(320, 256),
  IMG_FS_320H_512V = VSQ_SIZE(320, 512),
  IMG_FS_512H_256V = VSQ_SIZE(512, 256),
  IMG_FS_512H_512V = VSQ_SIZE(512, 512),
  IMG_FS_640H_256V = VSQ_SIZE(640, 256),
  IMG_FS_640H_512V = VSQ_SIZE(640, 512),
  IMG_FS_768H_512V = VSQ_SIZE(768, 512),
  IMG_FS_768H_576V = VSQ_SIZE(768, 576),
  IMG_FS_1024H_768V = VSQ_SIZE(1024, 768),
  IMG_FS_1024H_1024V = VSQ_SIZE(1024, 1024),
  IMG_FS_1280H_1024V = VSQ_SIZE(1280, 1024),
  IMG_FS_1344H_1024V = VSQ_SIZE(1344, 1024),
  IMG_FS_1600H_1024V = VSQ_SIZE(1600, 1024),
  IMG_FS_2560H_1920V = VSQ_SIZE(2560, 1920),
  IMG_FS_2560H_2048V = VSQ_SIZE(2560, 2048),
  IMG_FS_2688H_2048V = VSQ_SIZE(2688, 2048),
  IMG_FS_2688H_2176V = VSQ_SIZE(2688, 2176)
};
enum {
  VIDEO_FS_256H_220V = VSQ_SIZE(256, 220),
  VIDEO_FS_512H_220V = VSQ_SIZE(512, 220),
  VIDEO_FS_256H_440V = VSQ_SIZE(256, 440),
  VIDEO_FS_512H_440V = VSQ_SIZE(512, 440),
  VIDEO_FS_256H_240V = VSQ_SIZE(256, 240),
  VIDEO_FS_320H_240V = VSQ_SIZE(320, 240),
  VIDEO_FS_512H_240V = VSQ_SIZE(512, 240),
  VIDEO_FS_640H_240V = VSQ_SIZE(640, 240),
  VIDEO_FS_256H_480V = VSQ_SIZE(256, 480),
  VIDEO_FS_320H_480V = VSQ_SIZE(320, 480),
  VIDEO_FS_512H_480V = VSQ_SIZE(512, 480),
  VIDEO_FS_640H_480V = VSQ_SIZE(640, 480),
  VIDEO_FS_1024H_768V = VSQ_SIZE(1024, 768),
  VIDEO_FS_768H_512V = VSQ_SIZE(768, 512),
  VIDEO_FS_768H_576V = VSQ_SIZE(768, 576),
  VIDEO_FS_2432H_2048V = VSQ_SIZE(2432, 2048),
  VIDEO_FS_1280H_960V = VSQ_SIZE(1280, 960)
};

enum { VIDEO_PORT0, VIDEO_PORT1, VIDEO_PORT2, VIDEO_PORT3 };
enum { NTSC_PORT0 = 16, NTSC_PORT1, NTSC_PORT2, NTSC_PORT3 };
enum { CAMERA_PORT0 };
enum { SONY_XCL_C500, SONY_XCL_C130, SONY_XCL_C30, BW_CAMERA, YUV_CAMERA };
enum { NONINTERLACE, INTERLACE, NONINTERLACE_FAST };
enum { NOTRIGER = 0, TRIGER = 2, DI_POSI = 16, DI_NEGA = 17, DI_THROUGH = 0x100 };

#endif
