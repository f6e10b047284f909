#include "foundation/EstiloGrade.h"

#include <QColor>
#include <QFont>

void AplicaEstiloGrade(ui::GridView& grade) {
  QFont fonte("Verdana");
  fonte.setPixelSize(11);
  grade.setFont(fonte);
  grade.AlternateColor = QColor(240, 240, 240);
  grade.SetAlternatingRows(true);
}
