#pragma once
// Program-wide globals of VYRK-7340. They are set at start-up, before any
// other thread exists, and only read afterwards unless a comment says so.
#include <QString>

#include <atomic>
#include <cstdint>

class QObject;

// Board variant word from the variant file. Non-zero selects the alternative
// data files (below) and the second hardware address set.
extern std::uint16_t g_boardVariant;
// Beep-on-error flag from the variant file; the other-settings page changes it.
extern std::uint8_t g_beepOnError;
// How the result pages show error-free seconds: 0 as a percentage of the
// test seconds, 1 as a count. The system settings page changes it (UI thread).
extern std::int32_t g_EfsDisplay;
// Device variant 0, 1 or 2 from the control-ID word, set when the main dialog
// initialises. The PC-link threads read it for the identity they report.
extern std::atomic<std::int32_t> g_deviceVariant;

// Non-zero while a test runs: set and cleared by the result pages, cleared
// also by their timed stops on the engines' timer thread; the main dialog
// reads it (running icon, low-battery save, leave checks).
extern std::atomic<std::int32_t> g_testRunning;
// Non-zero while the results of a finished test have not been saved: set by
// the result pages when a test ends (also on the timer thread), cleared by the
// save prompts.
extern std::atomic<std::int32_t> g_resultUnsaved;

// Ids of the registered messages: "QVZTIIC" (front-panel keys, key code in
// wParam), "QVPOWEROFF" (power-off) and "CMDMSG" (device launcher: wParam 1
// brings the main dialog to the front, 2 hands the screen to the launcher).
// Set once at start-up.
extern unsigned g_keyMessage;
extern unsigned g_powerOffMessage;
extern unsigned g_launcherMessage;

// Names of the data files beside the program.
extern QString g_databaseFileName;
extern QString g_controlIdFileName;
extern QString g_nameFileName;

// Name of the stored record the record browser has opened for viewing (empty
// when none); the time-information dialog and the level result page read it.
extern QString g_viewedRecordName;

// The variant file beside the program.
inline constexpr const char* kVariantFileName = "Config_7710.txt";
// Pictures beside the program: the start-up splash and the farewell picture.
inline constexpr const char* kLogoFileName = "logo.bmp";
inline constexpr const char* kGoodbyeFileName = "goodbye.bmp";

// The application's main window (the main dialog), to which the menu pages
// post their choices; nullptr before it exists.
QObject* GetMainWnd();
void SetMainWnd(QObject* window);

// Reads the variant file when it exists: bytes 0-1 the board variant word
// (little-endian), byte 2 the beep-on-error flag. A non-zero word switches the
// three file names to their variant forms. A missing file changes nothing.
void ReadVariantFile();

// The three file names for a board variant word (0: the standard names).
void SetDataFileNames(std::uint16_t boardVariant);
