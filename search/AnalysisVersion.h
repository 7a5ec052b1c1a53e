#pragma once

#include <QString>

// An index only matches queries analysed by the chain that made it. The
// version of that chain is kept in a file in the index folder, written when
// the index is created; an index made before the file existed is version 1.
namespace vesk {

// Version 2: element boundaries of the book markup, both readings of
// Uthmani spelling, stem terms, footnote texts in their items' documents.
// Version 3: every word indexed, stop words too; prepositions, joined
// particles, more plain spellings and plural links in the word forms.
// Version 4: two-letter nouns after the article.
// Version 5: a tanween's alef goes before the suffixes (مسكينًا: مسكين);
// no pronoun-like letter goes from a plural when an alef would end it (مساكين).
// Version 6: a document stores its book and item numbers as one value, and
// its book term has no norms.
// Version 7: more links (duals in ان, the forms of أخ, hamza seats before a
// pronoun: آبائهم), ی after a linked plural (رسلي), قرءان read with a madda.
// Version 8: the pronoun ی after three letters where the word was written
// with a yeh, not an alef maksura (أرضي قومي).
// Version 9: links of the broken plurals أنفس بيوت أيام أموال أصحاب سبل….
// Version 10: the names إلياس and اليسع keep their ال.
inline constexpr int kAnalysisVersion = 10;

// The version of the analysis that made the index in the folder; 0 when the
// folder holds no index.
int IndexAnalysisVersion(const QString& folder);

// Whether the folder holds an index that another version of the analysis
// made: it must be rebuilt before it is searched or written.
bool IsIndexOutdated(const QString& folder);

// Records the current version in the folder.
bool WriteAnalysisVersion(const QString& folder);

} // namespace vesk
