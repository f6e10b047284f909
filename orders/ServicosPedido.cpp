#include "orders/ServicosPedido.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace {

bool Procura(const QJsonValue& v, const QString& campo, QString& achado) {
  if (v.isObject()) {
    const QJsonObject o = v.toObject();
    if (o.contains(campo)) {
      const QJsonValue x = o.value(campo);
      achado = x.isString() ? x.toString()
               : x.isDouble() ? QString::number(x.toDouble(), 'g', 17)
               : x.isBool()   ? QString(x.toBool() ? "true" : "false")
                              : QString();
      return true;
    }
    for (auto i = o.begin(); i != o.end(); ++i)
      if (Procura(i.value(), campo, achado)) return true;
  } else if (v.isArray()) {
    for (const QJsonValue& x : v.toArray())
      if (Procura(x, campo, achado)) return true;
  }
  return false;
}

}  // namespace

std::string getCamposJsonString(const std::string& json, const std::string& campo) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &erro);
  if (erro.error != QJsonParseError::NoError) return {};
  QString achado;
  const QJsonValue raiz = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
  return Procura(raiz, QString::fromStdString(campo), achado) ? achado.toStdString() : std::string();
}

FabricaCielo& FabricaCieloCheckout() {
  static FabricaCielo f;
  return f;
}

FabricaLiberacao& FabricaLiberacaoPreco() {
  static FabricaLiberacao f;
  return f;
}

FabricaRomaneio& FabricaAlocacaoRomaneio() {
  static FabricaRomaneio f;
  return f;
}
