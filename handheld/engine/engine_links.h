#pragma once
// Hands the hardware layer the links it has to the engine layer (hw_links.h):
// programming a bit pattern stops the character pattern checker and gives the
// channel-1 bit errors back to the pattern unit; the code-error statistic
// reads the line frequency that the signal analysis of its line measured.
// The test system installs them when it is built; calling again is harmless.
void InstallEngineLinks();
