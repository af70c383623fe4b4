// A PDF as the printout tests look at it, read back with poppler's tools (their paths come from
// CMake): each page's size, the words with their boxes in points, and a page as an image.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>
#include <cmath>

struct PdfWord {
  QString text;
  double xMin, yMin, xMax, yMax;  // [pt] from the page's top-left corner
};

struct PdfPage {
  QSizeF size;  // [pt] as the page is shown, rotation applied
  QVector<PdfWord> words;
};

inline QString RunTool(const QString& tool, const QStringList& args) {
  QProcess process;
  process.start(tool, args);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Every page with its words; empty when the file is no readable PDF.
inline QVector<PdfPage> ReadPdf(const QString& pdf) {
  QVector<PdfPage> pages;
  const QString info = RunTool(PDFINFO, {"-f", "1", "-l", "9999", pdf});
  // "Page    2 size: 595.28 x 841.89 pts (A4)" and "Page    2 rot:  90"
  static const QRegularExpression sizeLine(R"(Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+))");
  static const QRegularExpression rotLine(R"(Page\s+(\d+) rot:\s+(\d+))");
  for (auto m = sizeLine.globalMatch(info); m.hasNext();) {
    const auto match = m.next();
    pages.push_back({QSizeF(match.captured(2).toDouble(), match.captured(3).toDouble()), {}});
  }
  for (auto m = rotLine.globalMatch(info); m.hasNext();) {
    const auto match = m.next();
    const int page = match.captured(1).toInt() - 1;
    if (page < pages.size() && match.captured(2).toInt() % 180 == 90) pages[page].size.transpose();
  }
  const QString html = RunTool(PDFTOTEXT, {"-bbox", pdf, "-"});
  static const QRegularExpression pageTag("<page ");
  static const QRegularExpression wordTag(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  const QStringList chunks = html.split(pageTag);
  for (int i = 1; i < chunks.size() && i - 1 < pages.size(); ++i) {
    for (auto m = wordTag.globalMatch(chunks[i]); m.hasNext();) {
      const auto w = m.next();
      pages[i - 1].words.push_back({w.captured(5), w.captured(1).toDouble(),
                                    w.captured(2).toDouble(), w.captured(3).toDouble(),
                                    w.captured(4).toDouble()});
    }
  }
  return pages;
}

// The page's words as read: line by line down the page, each line from left to right.
inline QStringList Words(const PdfPage& page) {
  QVector<PdfWord> sorted = page.words;
  std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
    const auto line = [](const PdfWord& w) { return std::lround(w.yMin * 10); };
    return line(a) != line(b) ? line(a) < line(b) : a.xMin < b.xMin;
  });
  QStringList words;
  for (const auto& w : sorted) words << w.text;
  return words;
}

// The first word with this text, or nullptr.
inline const PdfWord* FindWord(const PdfPage& page, const QString& text, int skip = 0) {
  for (const auto& w : page.words)
    if (w.text == text && skip-- == 0) return &w;
  return nullptr;
}

// One page rendered at dpi; a null image when poppler could not render it.
inline QImage RenderPage(const QString& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString stem = dir.filePath("page");
  RunTool(PDFTOPPM, {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                     QString::number(page), "-singlefile", pdf, stem});
  return QImage(stem + ".png");
}
