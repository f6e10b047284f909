#pragma once
// Page counts of a written PDF: from poppler's pdfinfo (the file opens in a
// real reader) and from the document's own page tree (/Count).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSizeF>
#include <QString>

namespace report_exemplo {

// -1 when pdfinfo is not installed or refuses the file.
inline int PaginasPdfinfo(const QString& arquivo) {
  const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (programa.isEmpty()) return -1;
  QProcess p;
  p.start(programa, {arquivo});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The greatest /Count of the page tree (the root's); -1 when none.
inline int PaginasContagem(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString texto = QString::fromLatin1(f.readAll());
  int maior = -1;
  auto it = QRegularExpression(QStringLiteral("/Count\\s+(\\d+)")).globalMatch(texto);
  while (it.hasNext()) maior = std::max(maior, it.next().captured(1).toInt());
  return maior;
}

// The first page's media box (width x height in points); invalid when none.
inline QSizeF TamanhoPrimeiraPagina(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const auto m = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"))
                     .match(QString::fromLatin1(f.readAll()));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace report_exemplo
