/*
 * Hands the command line to zopaku::Main and returns its exit code.
 */
#include "app/main.h"

int main(int argc, char* argv[]) { return zopaku::Main(argc, argv); }
