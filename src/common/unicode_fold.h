// Letters as the search compares them: case folded in every script and, when
// asked, without the diacritics of Latin letters. The catalogue's order and
// its duplicate test keep their ASCII-only folding (fold.h); only the search
// uses these.
//
//   foldLetter(c)     Unicode's simple case folding (one code point for one):
//                     'A' -> 'a', 'Ç' -> 'ç', 'Σ' and 'ς' -> 'σ', 'Ж' -> 'ж',
//                     'Ա' -> 'ա'. The Turkish I, ı, İ and i are one letter: all
//                     fold to 'i', so both a Turkish and an English keyboard
//                     find "İzmir" with "iz". Other code points stay.
//   isCapital(c)      true for a letter that folding changes and that is not
//                     itself a small letter ('A', 'İ', 'Σ', but not 'ς', 'ı').
//   baseLetter(c)     the ASCII letter under a Latin letter with diacritics
//                     (Latin-1 Supplement, Latin Extended-A and -B, Latin
//                     Extended Additional): 'é' -> 'e', 'Ç' -> 'C', 'ø' ->
//                     'o', 'ș' -> 's'; c itself for every other code point.
//   isCombiningMark(c) a combining diacritical mark (U+0300 to U+036F), the
//                     way a decomposed name writes an accent.
//
// The tables come from the Unicode Character Database (Unicode 15.0), made by
// scripts/make_unicode_fold.py into unicode_fold_table.inc.
#pragma once

char32_t foldLetter(char32_t c);
bool isCapital(char32_t c);
char32_t baseLetter(char32_t c);
inline bool isCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }
