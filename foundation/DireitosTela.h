#pragma once
// The rights the host set for the menu entry that opened the screen, read
// from the session's package state (1 = denied, anything else allowed).
struct DireitosTela {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};

// Runs the rights query on the shared database object.
DireitosTela LeDireitosTela();
