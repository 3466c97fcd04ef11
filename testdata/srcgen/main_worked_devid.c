#include <stdio.h>
#include "vsqdef.h"
#include "vsqsys.h"
#include "vsqprot.h"

#define	RGB_BLACK		(16)
#define	RGB_BLUE		(1)
#define	RGB_GREEN		(2)
#define	RGB_CYAN		(3)
#define	RGB_RED			(4)
#define	RGB_MAGENTA		(5)
#define	RGB_YELLOW		(6)
#define	RGB_WHITE		(7)
#define	RGB_D_BLUE		(8)
#define	RGB_D_GREEN		(9)
#define	RGB_D_CYAN		(10)
#define	RGB_D_RED		(11)
#define	RGB_D_MAGENTA	(12)
#define	RGB_D_YELLOW	(13)
#define	RGB_GRAY		(14)
#define	RGB_B_GRAY		(15)

const DURGB_Color lut01[17] = {
{	0,  0,  0,  0	},	/* TRANSPARENT_INDEX */
{	0,  0,  0,	255	},	/* RGB_BLUE          */
{	0,  0,	255,0	},	/* RGB_GREEN         */
{	0,	0,	255,255	},  /* RGB_CYAN          */
{	0,	255,0,  0	},  /* RGB_RED           */
{	0,	255,0,	255	},  /* RGB_MAGENTA       */
{	0,	255,255,0	},	/* RGB_YELLOW        */
{	0,	255,255,255	},	/* RGB_WHITE         */
{	0,	0,  0,	128	},  /* RGB_D_BLUE        */
{	0,	0,	128,0	},	/* RGB_D_GREEN       */
{	0,	0,	128,128	},	/* RGB_D_CYAN        */
{	0,	128,0,  0	},	/* RGB_D_RED         */
{	0,	128,0,128	},	/* RGB_D_MAGENTA     */
{	0,	128,128,0	},	/* RGB_D_YELLOW      */
{	0,	128,128,128	},	/* RGB_GRAY          */
{	0,	192,192,192	},	/* RGB_B_GRAY        */
{	0,  0,  0,  0	}	/* RGB_BLACK         */
};

int gImgID[4];			/* 画面番号          */

/******************************************************************************
 [ 関数名 ] main
 [ 書  式 ] void main( void );
 [ 引  数 ] 
 [ 戻り値 ] 
******************************************************************************/
void main( void )
{
	int ret;
	int boardNo = 0;
	int opt = 0;
	ConfigDispPara cfgdisp;
	DispPaletteTbl PalTbl;
	int i;
	DEVID devID;

	/*----------------------------------------
		画像処理システムの初期化
	----------------------------------------*/
	devID = OpenIPDev( boardNo, opt );
	if( devID == VSQX_NULL ){
		ret = GetIPLastError();
		printf( "OpenIPDev ERROR : %08X\n", ret );
		return;
	}

	ret = InitIP( devID );
	if( ret ){
		printf( "InitIP ERROR : %08X\n", ret );
		return;
	}

	/*----------------------------------------
		映像表示設定
	----------------------------------------*/
	memset( &cfgdisp, 0, sizeof( ConfigDispPara ) );
	cfgdisp.xsize          = 512;					/* Ｘ方向の表示サイズ			*/
	cfgdisp.ysize          = 480;					/* Ｙ方向の表示サイズ			*/
	cfgdisp.dpx            = 0;						/* Ｘ方向の表示開始位置 		*/
	cfgdisp.dpy            = 0;						/* Ｙ方向の表示開始位置			*/
	cfgdisp.disp_plane     = DISP_PLANE_6;			/* 映像表示プレーン番号 		*/
	cfgdisp.overlay_plane  = DISP_PLANE_5;			/* オーバレイ表示プレーン番号	*/
	cfgdisp.overlay_pallet = DISP_PALLET_1;			/* オーバレイ表示パレット番号	*/

	ret = SetConfigDisp( devID, &cfgdisp );
	if( ret ){
		printf( "SetConfigDisp ERROR\n" );
		return;
	}

	memset( &PalTbl, 0, sizeof( PalTbl ) );
	for(i=0; i< 17; i++){
		PalTbl.Color[i].Alpha = lut01[i].Alpha;
		PalTbl.Color[i].Red   = lut01[i].Red;
		PalTbl.Color[i].Green = lut01[i].Green;
		PalTbl.Color[i].Blue  = lut01[i].Blue;
	}

	ret = SetDispPalette( devID, DISP_PALLET_1, &PalTbl);
	if( ret ){
		printf( "SetDispPalette ERROR\n" );
		return;
	}

	/*----------------------------------------
		画像メモリ領域確保
	----------------------------------------*/
	for( i=0; i<4; i++ ){
		gImgID[i] = AllocImg( devID, IMG_FS_512H_512V );
		if( gImgID[i] < 0 ){
			printf( "AllocImg ERROR\n" );
			return;
		}
	}

	/*----------------------------------------
		映像入力設定
	----------------------------------------*/
	ret = ActiveVideoPort( devID, VIDEO_PORT0 );
	if( ret ){
		printf( "ActiveVideoPort ERROR [VIDEO_PORT0]\n" );
		return;
	}

	ret = SelectCamera( devID, CAMERA_PORT0, SONY_XCL_C130 );
	if( ret ){
		printf( "SelectCamera ERROR [VIDEO_PORT0]\n" );
		return;
	}

	ret = SetVideoFrame( devID, NONINTERLACE, VIDEO_FS_512H_480V );
	if( ret ){
		printf( "SetVideoFrame ERROR [VIDEO_PORT0]\n" );
		return;
	}









	/*----------------------------------------
		リモートコマンドの使用停止
	----------------------------------------*/
	CloseIPDev( devID );
}
