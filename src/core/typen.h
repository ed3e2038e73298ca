#pragma once
// Enumerations shared by several units. Their ordinals are stored in files.

enum TBildFormat : int { bfFragen = 0, bfQuer = 1, bfHoch = 2, bfAuto = 3 };

// Transient marker of the editing dialogs; never stored.
enum TEditTyp : int { etNone = 0, etNeu, etEdit, etDel, etCopy, etImport };

// How the editor is opened.
enum TEditorEditTyp : int { eetNeu = 0, eetEdit, eetCopy, eetImport, eetImportFTV };

enum TWaagentypen : int { wtUC3M = 0, wtUC3S, wtFreshbase, wtFreshway, wtStick, wtNetz };
constexpr int WaagentypenAnzahl = 6;

enum TZielTyp : int { ztDatei = 0, ztFTP = 1 };
