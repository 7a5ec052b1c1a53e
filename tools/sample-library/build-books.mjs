#!/usr/bin/env node
// Writes the sample library's book XML files and library XML files from the
// npm packages quran-json (the Quran in Uthmani script with English, Russian
// and Turkish translations) and quran-meta (pages of the printed Madani
// edition, juz boundaries, surah names in several languages).
//
// Usage: node build-books.mjs --packages DIR --out DIR [--surahs 1,112,113]
//   --packages  the folder holding node_modules/quran-json and node_modules/quran-meta
//   --out       where the books/ folder and the library files are written
//   --surahs    only these surahs (an excerpt for tests); default: all
//
// Every text of the books comes from the two packages; only the structure
// (sections, headings, page markers, ids) is made here.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

function parseArgs(argv) {
  const args = { surahs: null };
  for (let i = 2; i < argv.length; i += 2) {
    const [key, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`missing value for ${key}`);
    if (key === '--packages') args.packages = value;
    else if (key === '--out') args.out = value;
    else if (key === '--surahs') args.surahs = new Set(value.split(',').map(Number));
    else throw new Error(`unknown option ${key}`);
  }
  if (!args.packages || !args.out) throw new Error('usage: build-books.mjs --packages DIR --out DIR [--surahs LIST]');
  return args;
}

const escapeXml = (text) =>
  String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

const toArabicDigits = (n) => String(n).replace(/[0-9]/g, (d) => String.fromCharCode(0x0660 + Number(d)));

// Fixed identifiers, so that rebuilding gives the same library.
const GUIDS = {
  arabic: '{5A1E0001-0000-4000-8000-000000000001}',
  english: '{5A1E0001-0000-4000-8000-000000000002}',
  russian1: '{5A1E0001-0000-4000-8000-000000000003}',
  russian2: '{5A1E0001-0000-4000-8000-000000000004}',
  turkish: '{5A1E0001-0000-4000-8000-000000000005}',
  russianGroup: '{5A1E0002-0000-4000-8000-000000000001}',
  library5: '{5A1E0003-0000-4000-8000-000000000005}',
  library6: '{5A1E0003-0000-4000-8000-000000000006}',
  // Every book of the Quran carries it: their item ids name the same surah
  // headings and verses, so they align item by item.
  quranText: '{5A1E0004-0000-4000-8000-000000000001}',
};

// The first footnote id; item ids stay below it, so that every link id
// names either an item or a footnote.
const FOOTNOTE_ID_BASE = 100000;

async function loadSources(packages) {
  const modules = path.join(packages, 'node_modules');
  const readJson = (file) => JSON.parse(fs.readFileSync(path.join(modules, 'quran-json', 'dist', file), 'utf8'));
  const meta = await import(pathToFileURL(path.join(modules, 'quran-meta', 'dist', 'hafs.js')).href);
  const names = await import(pathToFileURL(path.join(modules, 'quran-meta', 'dist', 'i18n', 'index.js')).href);
  return {
    meta,
    names,
    arabic: readJson('quran.json'),
    translations: { en: readJson('quran_en.json'), ru: readJson('quran_ru.json'), tr: readJson('quran_tr.json') },
  };
}

// The verses in reading order with their page, juz and global number. Item
// ids are given here once for the whole text: a surah's heading item and each
// verse keep their id in every book and volume, which is what aligns them.
function collectVerses(sources, wanted) {
  const { meta, arabic, translations } = sources;
  const verses = [];
  let itemId = 0;
  for (const surah of arabic) {
    if (wanted && !wanted.has(surah.id)) continue;
    const headingId = ++itemId;
    surah.verses.forEach((verse, index) => {
      const ayahId = meta.findAyahIdBySurah(surah.id, verse.id);
      verses.push({
        surah: surah.id,
        headingId,
        itemId: ++itemId,
        ayah: verse.id,
        ayahId,
        page: meta.findPagebyAyahId(ayahId),
        juz: meta.findJuzByAyahId(ayahId),
        text: verse.text,
        en: translations.en[surah.id - 1].verses[index].translation,
        ru: translations.ru[surah.id - 1].verses[index].translation,
        tr: translations.tr[surah.id - 1].verses[index].translation,
      });
    });
  }
  return verses;
}

const LANGUAGES = {
  ar: { code: 'AR', juz: (n) => `الجزء ${toArabicDigits(n)}` },
  en: { code: 'EN', juz: (n) => `Juz ${n}` },
  ru: { code: 'RU', juz: (n) => `Джуз ${n}` },
  tr: { code: 'TR', juz: (n) => `Cüz ${n}` },
};

function surahTitle(sources, lang, surah) {
  if (lang === 'ar') return sources.arabic[surah - 1].name;
  const table = { en: sources.names.surahNamesEn, ru: sources.names.surahNamesRu, tr: sources.names.surahNamesTr }[lang];
  const [name, meaning] = table[surah];
  return `${name} (${meaning})`;
}

// One book: sections are the juz, the table of contents has the juz (level
// 1) and the surahs (level 2), pages are those of the Madani edition. A juz
// that begins inside a surah lists that surah again at its first verse, so
// the verses that follow are titled by their surah, not by the juz. The
// Arabic book marks verses with the ayah class and carries the English
// translation of each verse as its footnote.
function writeBook({ sources, verses, lang, guid, groupGuid, volume, title, viewTitle, withFootnotes }) {
  const language = LANGUAGES[lang];
  const out = [];
  const footnotePages = []; // [{ juz, page, notes: [[id, text]] }]
  out.push('<?xml version="1.0" encoding="utf-8"?>');
  out.push('<veskBook>');
  const bookAttributes = [
    ['guid', guid],
    ...(groupGuid ? [['guidGroup', groupGuid], ['volume', volume]] : []),
    ['alignGuid', GUIDS.quranText],
    ['lang', language.code],
    // A volume counts its own pages, not those of the whole mushaf.
    ['pagesNumber', new Set(verses.map((v) => v.page)).size],
    ['docType', 'Book'],
    ['title', title],
    ['viewTitle', viewTitle],
  ];
  out.push(`  <book ${bookAttributes.map(([k, v]) => `${k}="${escapeXml(v)}"`).join(' ')}>`);
  out.push('    <creator main="true" role="owner" name="QuranEnc.com (quran-json)"/>');
  out.push('  </book>');
  out.push('  <sections>');
  let currentJuz = 0;
  let currentPage = 0;
  let currentSurah = 0;
  let pendingJuzHeading = null;
  for (const verse of verses) {
    if (verse.juz !== currentJuz) {
      if (currentJuz !== 0) out.push('    </section>');
      currentJuz = verse.juz;
      currentPage = 0;
      out.push(`    <section startPageNumber="${verse.page}" type="body" title="${escapeXml(language.juz(verse.juz))}">`);
      pendingJuzHeading = `<heading level="1" title="${escapeXml(language.juz(verse.juz))}"/>`;
    }
    if (verse.page !== currentPage) {
      currentPage = verse.page;
      out.push(`      <page number="${verse.page}"/>`);
    }
    if (verse.surah !== currentSurah) {
      currentSurah = verse.surah;
      const name = surahTitle(sources, lang, verse.surah);
      out.push(`      <p id="${verse.headingId}" class="surah">${pendingJuzHeading ?? ''}<heading level="2" title="${escapeXml(name)}">${escapeXml(name)}</heading></p>`);
      pendingJuzHeading = null;
    }
    if (pendingJuzHeading) {
      const name = surahTitle(sources, lang, verse.surah);
      pendingJuzHeading += `<heading level="2" title="${escapeXml(name)}"/>`;
    }
    const text = lang === 'ar' ? verse.text : verse[lang];
    const number = lang === 'ar' ? toArabicDigits(verse.ayah) : String(verse.ayah);
    const cssClass = lang === 'ar' ? ' class="ayah"' : '';
    let mark = ` (${number})`;
    if (withFootnotes) {
      const noteId = FOOTNOTE_ID_BASE + verse.ayahId;
      mark = `<lfootnote noteId="${noteId}">${number}</lfootnote>`;
      let page = footnotePages[footnotePages.length - 1];
      if (!page || page.page !== verse.page || page.juz !== verse.juz) {
        page = { juz: verse.juz, page: verse.page, notes: [] };
        footnotePages.push(page);
      }
      page.notes.push([noteId, `${verse.surah}:${verse.ayah} ${verse.en}`]);
    }
    out.push(`      <p id="${verse.itemId}"${cssClass}>${pendingJuzHeading ?? ''}${escapeXml(text)}${mark}</p>`);
    pendingJuzHeading = null;
  }
  if (currentJuz !== 0) out.push('    </section>');
  out.push('  </sections>');
  if (withFootnotes) {
    out.push('  <footnotes>');
    let juz = 0;
    for (const page of footnotePages) {
      if (page.juz !== juz) {
        if (juz !== 0) out.push('    </section>');
        juz = page.juz;
        out.push('    <section>');
      }
      out.push(`      <page number="${page.page}"/>`);
      for (const [noteId, text] of page.notes) out.push(`      <footnote noteId="${noteId}">${escapeXml(text)}</footnote>`);
    }
    if (juz !== 0) out.push('    </section>');
    out.push('  </footnotes>');
  }
  out.push('</veskBook>');
  return out.join('\n') + '\n';
}

function writeLibrary({ id, guid, title, lang, groups, books }) {
  const out = ['<?xml version="1.0" encoding="utf-8" ?>'];
  out.push(`<veskLibrary xmlVersion="1.0" dataVersion="1" id="${id}" title="${escapeXml(title)}" guid="${guid}" owner="" lang="${lang}">`);
  out.push('<books>');
  for (const group of groups) {
    out.push(`<group id="${group.id}" guid="${group.guid}" title="${escapeXml(group.title)}">`);
    for (const book of group.books)
      out.push(`<book guid="${book.guid}" title="${escapeXml(book.title)}" volume="${book.volume}"/>`);
    out.push('</group>');
  }
  for (const book of books) out.push(`<book guid="${book.guid}" title="${escapeXml(book.title)}"/>`);
  out.push('</books>');
  out.push('</veskLibrary>');
  return out.join('\n') + '\n';
}

async function main() {
  const args = parseArgs(process.argv);
  const sources = await loadSources(args.packages);
  const verses = collectVerses(sources, args.surahs);
  if (verses.length === 0) throw new Error('no verses selected');
  const juzs = [...new Set(verses.map((v) => v.juz))];
  const splitJuz = juzs[Math.ceil(juzs.length / 2)] ?? juzs[juzs.length - 1] + 1;

  const books = [
    { file: 'quran-ar.xml', lang: 'ar', guid: GUIDS.arabic, title: 'القرآن الكريم', viewTitle: 'القرآن الكريم', withFootnotes: true, verses },
    { file: 'quran-en.xml', lang: 'en', guid: GUIDS.english, title: 'The Quran: English translation', viewTitle: 'The Quran (English)', verses },
    { file: 'quran-ru-1.xml', lang: 'ru', guid: GUIDS.russian1, groupGuid: GUIDS.russianGroup, volume: 1,
      title: 'Коран: перевод на русский язык, том 1', viewTitle: 'Коран (русский), том 1', verses: verses.filter((v) => v.juz < splitJuz) },
    { file: 'quran-ru-2.xml', lang: 'ru', guid: GUIDS.russian2, groupGuid: GUIDS.russianGroup, volume: 2,
      title: 'Коран: перевод на русский язык, том 2', viewTitle: 'Коран (русский), том 2', verses: verses.filter((v) => v.juz >= splitJuz) },
    { file: 'quran-tr.xml', lang: 'tr', guid: GUIDS.turkish, title: 'Kuran: Türkçe meal', viewTitle: 'Kuran (Türkçe)', verses },
  ];
  const bookFolder = path.join(args.out, 'books');
  fs.mkdirSync(bookFolder, { recursive: true });
  for (const book of books) {
    if (book.verses.length === 0) throw new Error(`${book.file} would have no verses`);
    fs.writeFileSync(path.join(bookFolder, book.file), writeBook({ sources, ...book }));
  }
  const russianGroup = { id: 1, guid: GUIDS.russianGroup, title: 'Коран (русский)', books: [books[2], books[3]].map((b) => ({ guid: b.guid, title: b.viewTitle, volume: b.volume })) };
  const entry = (b) => ({ guid: b.guid, title: b.viewTitle });
  fs.writeFileSync(path.join(args.out, 'library5.xml'), writeLibrary({ id: 5, guid: GUIDS.library5, title: 'Quran', lang: 'AR', groups: [russianGroup], books: [entry(books[0]), entry(books[1]), entry(books[4])] }));
  fs.writeFileSync(path.join(args.out, 'library6.xml'), writeLibrary({ id: 6, guid: GUIDS.library6, title: 'Translations', lang: 'EN', groups: [], books: [entry(books[1]), entry(books[4])] }));
  // The import order: book 1 is the Arabic Quran.
  fs.writeFileSync(path.join(args.out, 'books.txt'), books.map((b) => `books/${b.file}`).join('\n') + '\n');
  fs.writeFileSync(path.join(args.out, 'libraries.txt'), 'library5.xml\nlibrary6.xml\n');
}

main().catch((error) => {
  console.error(`build-books: ${error.message}`);
  process.exit(1);
});
