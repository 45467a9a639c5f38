#include "viewer/viewer_window.h"

int main(int argc, char** argv) { return browser::RunPageProgram<viewer::frmMain>(argc, argv, "Kartevo"); }
