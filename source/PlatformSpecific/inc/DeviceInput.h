// Names for the codes under which the input table records keys, mouse buttons and game
// controllers. Keys and controllers use their Windows virtual-key codes on every platform; the
// mouse buttons use 1, 2, 4, 5 and 6, which no key has.
#ifndef ORRIVANE_DEVICEINPUT_H
#define ORRIVANE_DEVICEINPUT_H

namespace KeysAndButtons
{
// F4 also closes the program.
const unsigned int F4_KEYBOARD = 115;

const unsigned int LEFTBUTTON_MOUSE = 1;
const unsigned int RIGHTBUTTON_MOUSE = 2;
const unsigned int MIDDLEBUTTON_MOUSE = 4;
// The extra buttons run opposite to their virtual-key codes.
const unsigned int FORWARDBUTTON_MOUSE = 5;
const unsigned int BACKBUTTON_MOUSE = 6;

const unsigned int BACKSPACE_KEYBOARD = 8;
const unsigned int TAB_KEYBOARD = 9;
const unsigned int ENTER_KEYBOARD = 13;
// Left and right modifier keys share one code each.
const unsigned int SHIFT_KEYBOARD = 16;
const unsigned int CTRL_KEYBOARD = 17;
const unsigned int ALT_KEYBOARD = 18;
const unsigned int ESCAPE_KEYBOARD = 27;
const unsigned int SPACE_KEYBOARD = 32;
const unsigned int LEFTARROW_KEYBOARD = 37;
const unsigned int UPARROW_KEYBOARD = 38;
const unsigned int RIGHTARROW_KEYBOARD = 39;
const unsigned int DOWNARROW_KEYBOARD = 40;

const unsigned int DIGIT0_KEYBOARD = 48;
const unsigned int DIGIT1_KEYBOARD = 49;
const unsigned int DIGIT2_KEYBOARD = 50;
const unsigned int DIGIT3_KEYBOARD = 51;
const unsigned int DIGIT4_KEYBOARD = 52;
const unsigned int DIGIT5_KEYBOARD = 53;
const unsigned int DIGIT6_KEYBOARD = 54;
const unsigned int DIGIT7_KEYBOARD = 55;
const unsigned int DIGIT8_KEYBOARD = 56;
const unsigned int DIGIT9_KEYBOARD = 57;

const unsigned int A_KEYBOARD = 65;
const unsigned int B_KEYBOARD = 66;
const unsigned int C_KEYBOARD = 67;
const unsigned int D_KEYBOARD = 68;
const unsigned int E_KEYBOARD = 69;
const unsigned int F_KEYBOARD = 70;
const unsigned int G_KEYBOARD = 71;
const unsigned int H_KEYBOARD = 72;
const unsigned int I_KEYBOARD = 73;
const unsigned int J_KEYBOARD = 74;
const unsigned int K_KEYBOARD = 75;
const unsigned int L_KEYBOARD = 76;
const unsigned int M_KEYBOARD = 77;
const unsigned int N_KEYBOARD = 78;
const unsigned int O_KEYBOARD = 79;
const unsigned int P_KEYBOARD = 80;
const unsigned int Q_KEYBOARD = 81;
const unsigned int R_KEYBOARD = 82;
const unsigned int S_KEYBOARD = 83;
const unsigned int T_KEYBOARD = 84;
const unsigned int U_KEYBOARD = 85;
const unsigned int V_KEYBOARD = 86;
const unsigned int W_KEYBOARD = 87;
const unsigned int X_KEYBOARD = 88;
const unsigned int Y_KEYBOARD = 89;
const unsigned int Z_KEYBOARD = 90;

const unsigned int F1_KEYBOARD = 112;
const unsigned int F2_KEYBOARD = 113;
const unsigned int F3_KEYBOARD = 114;
const unsigned int F5_KEYBOARD = 116;
const unsigned int F6_KEYBOARD = 117;
const unsigned int F7_KEYBOARD = 118;
const unsigned int F8_KEYBOARD = 119;
const unsigned int F9_KEYBOARD = 120;
const unsigned int F10_KEYBOARD = 121;
const unsigned int F11_KEYBOARD = 122;
const unsigned int F12_KEYBOARD = 123;

// Game controllers, all connected ones together. A trigger pulled past its threshold and a
// stick pushed past its dead zone are held like buttons; a controller that disconnects lets
// go of all it held.
const unsigned int A_GAMEPAD = 195;
const unsigned int B_GAMEPAD = 196;
const unsigned int X_GAMEPAD = 197;
const unsigned int Y_GAMEPAD = 198;
const unsigned int RIGHTSHOULDER_GAMEPAD = 199;
const unsigned int LEFTSHOULDER_GAMEPAD = 200;
const unsigned int LEFTTRIGGER_GAMEPAD = 201;
const unsigned int RIGHTTRIGGER_GAMEPAD = 202;
const unsigned int DPADUP_GAMEPAD = 203;
const unsigned int DPADDOWN_GAMEPAD = 204;
const unsigned int DPADLEFT_GAMEPAD = 205;
const unsigned int DPADRIGHT_GAMEPAD = 206;
const unsigned int MENU_GAMEPAD = 207;
const unsigned int VIEW_GAMEPAD = 208;
const unsigned int LEFTSTICKBUTTON_GAMEPAD = 209;
const unsigned int RIGHTSTICKBUTTON_GAMEPAD = 210;
const unsigned int LEFTSTICKUP_GAMEPAD = 211;
const unsigned int LEFTSTICKDOWN_GAMEPAD = 212;
const unsigned int LEFTSTICKRIGHT_GAMEPAD = 213;
const unsigned int LEFTSTICKLEFT_GAMEPAD = 214;
const unsigned int RIGHTSTICKUP_GAMEPAD = 215;
const unsigned int RIGHTSTICKDOWN_GAMEPAD = 216;
const unsigned int RIGHTSTICKRIGHT_GAMEPAD = 217;
const unsigned int RIGHTSTICKLEFT_GAMEPAD = 218;

// Axes for InputEngine::GetGamepadAxis, not codes of the table (the triggers as buttons are
// LEFTTRIGGER_GAMEPAD and RIGHTTRIGGER_GAMEPAD).
const int LEFTSTICKX_AXIS = 0;
const int LEFTSTICKY_AXIS = 1;
const int RIGHTSTICKX_AXIS = 2;
const int RIGHTSTICKY_AXIS = 3;
const int LEFTTRIGGER_AXIS = 4;
const int RIGHTTRIGGER_AXIS = 5;
} // namespace KeysAndButtons

#endif
