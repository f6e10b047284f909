#include "platform/print/EnvioBruto.h"

#include <QProcess>
#include <QStringList>
#include <cstdio>

#include "platform/print/EscP.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/Pagina.h"

namespace print {

namespace {

EnvioBrutoFn& Hook() {
  static EnvioBrutoFn fn;
  return fn;
}

void EnviaPorta(const std::string& bytes, const std::string& porta) {
  std::FILE* saida = nullptr;
  try {
    saida = AbreSaidaImpressao(CaminhoDaPorta(porta));
  } catch (const ErroImpressao& e) {
    throw ErroImpressao("Não foi possível abrir a porta da impressora: " + porta + " (" + e.what() + ")");
  }
  const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), saida) == bytes.size();
  if (std::fclose(saida) != 0 || !escrito)
    throw ErroImpressao("Não foi possível enviar à porta da impressora: " + porta);
}

// A raw job through the print service's own client, which hands the bytes over untouched.
void EnviaFila(const std::string& bytes, const std::string& fila) {
  QStringList argumentos{"-o", "raw"};
  if (!fila.empty()) argumentos << "-d" << QString::fromStdString(fila);
  QProcess lp;
  lp.start("lp", argumentos);
  if (!lp.waitForStarted(10000))
    throw ErroImpressao(
        "O serviço de impressão não está disponível: o comando \"lp\" não foi encontrado. Instale o cliente de "
        "impressão do CUPS (pacote cups-client) e cadastre a impressora, ou envie a impressão para uma porta.");
  lp.write(bytes.data(), static_cast<qint64>(bytes.size()));
  lp.closeWriteChannel();
  if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
    throw ErroImpressao("A impressora recusou o trabalho: " +
                        QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
}

}  // namespace

DestinoBruto DestinoDeTexto(const std::string& texto) {
  if (texto.rfind("fila:", 0) == 0) return {"", texto.substr(5)};
  return {texto, ""};
}

void EnviaBruto(const std::string& bytes, const DestinoBruto& destino) {
  if (Hook()) {
    Hook()(bytes, destino);
    return;
  }
  if (!destino.porta.empty())
    EnviaPorta(bytes, destino.porta);
  else
    EnviaFila(bytes, destino.fila);
}

EnvioBrutoFn DefineEnvioBruto(EnvioBrutoFn fn) {
  EnvioBrutoFn antes = std::move(Hook());
  Hook() = std::move(fn);
  return antes;
}

}  // namespace print
