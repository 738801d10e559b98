#pragma once

// A file system layer for the engine that reads and writes a database file
// in large blocks: the engine reads and writes an encrypted file one 1 KB
// page per system call, several hundred thousand calls for a large company.
//
// Writes that follow one another are gathered in memory (up to 64 KB) and
// written at once; reads are served from 64 KB blocks read whole. What is
// gathered reaches the file before any sync, size query, truncation, lock
// change or read of the same bytes, and when the file is closed, so the
// engine's ordering and durability rules hold as they do without it. Meant
// for the files one connection of this program writes or reads alone (a
// work file being written, a file being checked): it does not look for
// changes made by other processes while a lock is held.
namespace VfsBufer {

// The name to open a database with (sqlite3_open_v2's VFS, or "vfs=" in a
// file: URI); registered on first use. Null when it could not be registered.
const char* nombre();

} // namespace VfsBufer
