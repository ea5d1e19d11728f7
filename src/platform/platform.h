// The machine underneath the editor: display, console, mouse, keyboard,
// the FM chip's ports, the PC speaker, time and directories.
// One implementation per backend (SDL for the real window, headless for
// tests and the replay tool) is chosen when linking; the editor never
// knows which one it runs on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// ---- life of the process ----------------------------------------------
// Called first thing by main with the process arguments. The editor itself
// ignores its arguments; a backend may use them (the replay tool takes its
// run directory, script and output paths here).
void plat_start(int argc, char** argv);
// Ends the process with the given code after the backend has finished its
// own work (window closed, console lines printed, replay log written).
[[noreturn]] void plat_exit(int code);
// A song the backend wants read as the first screen comes up (the file on
// the editor's command line, the replay tool's --song); empty when there is
// none.
std::string plat_startup_song();

// ---- display ------------------------------------------------------------
constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 200;
// Switches to the 320x200 indexed mode: clears the framebuffer and shows it
// through the VGA default palette.
void plat_graphics_mode();
// Back to the text console.
void plat_text_mode();
// The 64,000 bytes of the screen, row by row. Always valid, in either mode.
uint8_t* plat_framebuffer();
// One line on the text console (the newline is added).
void plat_console_line(const std::string& text);

// ---- mouse driver ---------------------------------------------------------
// Driver function 0. Returns false when no driver is installed; otherwise
// true with the driver's button-count answer in *buttons.
bool plat_mouse_reset(uint16_t* buttons);
// Driver functions 7 and 8: limits of the horizontal (half-pixel units) and
// vertical (pixels) coordinate.
void plat_mouse_xrange(uint16_t min, uint16_t max);
void plat_mouse_yrange(uint16_t min, uint16_t max);
// Driver function 3: horizontal coordinate in half-pixel units, vertical in
// pixels, buttons as bit 0 left, bit 1 right, bit 2 middle.
void plat_mouse_poll(uint16_t* hx, uint16_t* vy, uint8_t* buttons);

// ---- mouse wheel ------------------------------------------------------------
// The DOS driver has no wheel; the host's comes through this call of its
// own. The notches turned up to the last plat_mouse_poll since the one
// before it: positive towards the person (down), negative away (up). They
// are given once; notches that no read took before the next poll are gone.
int plat_mouse_wheel();

// ---- keyboard (BIOS-like buffer) ----------------------------------------
// True when a code is waiting (the second code of an extended key counts).
bool plat_key_waiting();
// Blocking read of one code: a character code, or 0 and then, on the next
// read, the PC scan code of an extended key.
uint8_t plat_key_read();

// ---- FM chip ports (0x388 / 0x389) ----------------------------------------
void plat_port_write(uint16_t port, uint8_t value);
uint8_t plat_port_read(uint16_t port);

// ---- PC speaker -------------------------------------------------------------
void plat_speaker_on(unsigned hz);
void plat_speaker_off();

// ---- time -------------------------------------------------------------------
void plat_delay(unsigned ms);
// Milliseconds since an arbitrary start; the playback loop keeps its passes
// on a grid with it.
uint32_t plat_millis();

// ---- files and directories ------------------------------------------------
// The current directory as a full path ("/" on POSIX for the root).
std::string plat_getcwd();
// Returns false when the directory cannot be entered.
bool plat_chdir(const std::string& path);
// Drive letters: 0 = A. POSIX has one tree and no drives; this changes nothing.
void plat_setdrive(int drive);
int plat_getdrive();
struct plat_dirent {
    std::string name;
    bool isdir;
};
// Entries of the current directory in the order the system gives them:
// no ".", no hidden names, no ".." at the root, and only directories and
// regular files (a link counts as what it leads to): a pipe, a socket, a
// device or a link that leads nowhere is not listed.
std::vector<plat_dirent> plat_listdir();
bool plat_exists(const std::string& name);
// Opens a regular file for binary reading (a link counts as what it leads
// to); null when it cannot be opened or is anything else: a pipe, a socket,
// a device or a terminal is refused without waiting on it.
std::FILE* plat_openread(const std::string& name);

enum class plat_written {
    done,      // every byte is in the file
    exists,    // without replacing: the name is taken, nothing written
    refused,   // the name is no regular file, or one the user may not write: nothing written
    nocreate,  // the file (or the new one beside it) cannot be created
    broken,    // writing, flushing or putting it in place failed; the old file is whole
};
// Writes data as the file name (absolute, or relative to the current
// directory) so that a failure never destroys what was there: the bytes go
// to a new file in the same directory, are flushed to the disk, and only
// then take the name. A symbolic link keeps pointing where it did, and the
// file it names is replaced. An existing file keeps its permission bits,
// owner, group and hard links: where the new file cannot take them over
// (another user's file, a file of several links) the file is written in
// place, its old bytes kept in a hidden file beside it until the new ones
// are on the disk, and put back if writing fails. Anything but a regular
// file (a directory, a pipe, a device, a terminal) is refused, and so is a
// file the user may not write. With replace false an existing name is never
// touched: the answer is exists.
plat_written plat_writefile(const std::string& name, const std::vector<uint8_t>& data, bool replace);
// Appends data to the regular file name, which must hold exactly size
// bytes, and flushes it to the disk; a write that fails takes back what it
// added, and only that, so no byte that was in the file is ever written.
// With like given, name must not exist yet: it is made with the permission
// bits of the file like, and dropped again when the write fails. False when
// anything fails.
bool plat_appendfile(const std::string& name, uint64_t size, const std::vector<uint8_t>& data,
                     const std::string& like = "");

// ---- the end of the process from outside --------------------------------
// From this call on, SIGTERM, SIGHUP and SIGINT only note that they came;
// the next poll of the keyboard, the mouse or the clock then calls rescue
// and ends the process with the status it returns. The program gives rescue
// at start-up (it keeps what the end would lose); the platform layer knows
// nothing of what that is. A file-size limit no longer ends the process
// either: a write past it fails, and the save reports it.
void plat_catch_end_signals(int (*rescue)());
// Called by the backends' polls.
void plat_end_signal_check();

// ---- a crash ---------------------------------------------------------------
// From this call on, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGABRT, which
// also ends an uncaught exception) writes what plat_keep_for_crash was last
// given, then ends the process by that signal as it would have ended
// anyway. The handler runs on a stack of its own, so that a stack overflow
// is caught too, and does only what is safe in any state of the program:
// no memory is allocated, no lock taken, the file is written with plain
// system calls.
void plat_catch_crash();
// What a crash writes from now on, held in a copy of its own: data in a new
// file NAME.save in the first of dirs that takes one ("" is the current
// directory at the time of the crash), NAME.1.save, NAME.2.save, ... when
// that is taken, never over a file (NAME cut at its end where the whole
// would pass 255 bytes). Stderr then says where the song went, or that its
// changes are lost (also when name is given but data is empty). An empty
// name: nothing to keep, nothing said.
void plat_keep_for_crash(const std::vector<uint8_t>& data, const std::string& name,
                         const std::vector<std::string>& dirs);

// ---- the installed program: data files and window title -----------------
// Directories to look in for the data files after the start directory, in
// order: beside the executable, then ../share/vexitune from it (the real
// window); none for the replay tool, which runs where its files are.
std::vector<std::string> plat_datadirs();
// The program's icon for the desktop (task bars, window switchers): a
// picture of palette indices, index 3 transparent, as the cels are. The
// real window shows it; the replay tool has no window and takes nothing.
void plat_appicon(const uint8_t* pixels, int wid, int hig);
// The song's file name without its directory (empty for none) and whether
// its changes are saved: the window's title says both. Called on every pass
// of the main loop; a backend acts only on a change.
void plat_songtitle(const std::string& name, bool saved);
