#include "framework/application.h"
#include "tavlo/main/organiser_window.h"

int main(int argc, char** argv) { return framework::RunProgram<tavlo::frmMain>(argc, argv, "Tavlo"); }
