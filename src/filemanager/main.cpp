#include "filemanager/explorer_window.h"
#include "framework/application.h"

int main(int argc, char** argv) { return framework::RunProgram<filemanager::frmMain>(argc, argv, "Explorer"); }
