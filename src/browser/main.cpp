#include "browser/browser_window.h"

int main(int argc, char** argv) { return browser::RunPageProgram<browser::frmMain>(argc, argv, "Browser"); }
