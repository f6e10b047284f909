#include "foundation/U_JustificaTexto.h"

#include <QString>

std::string JustificaTexto(const std::string& texto, int largura) {
  const QString s = QString::fromStdString(texto);
  const int n = static_cast<int>(s.size());
  if (largura < 0) largura = 0;
  if (n >= largura) return s.left(largura).toStdString();
  if (!s.contains(' ')) return texto;
  QString copia = s;
  int p = 0;  // 0-based: the window starts here
  for (int i = 0; i < largura - n; ++i) {
    // The first blank of the n characters from p; the insertion goes just
    // after it, or at p when the window holds none.
    const int achado = copia.mid(p, n).indexOf(' ');
    const int c = achado < 0 ? 0 : achado + 1;
    copia.insert(p + c, ' ');
    p += c + 1;
  }
  return copia.toStdString();
}
