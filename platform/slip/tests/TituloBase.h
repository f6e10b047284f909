#pragma once
// What the title tests share: the GUI application the PDF painter needs, and
// a Bradesco title the engine prints, the starting point the cases change.
#include <QDate>
#include <QGuiApplication>

#include "platform/slip/Titulo.h"

namespace slip_tests {

inline QGuiApplication* App() {
  static int argc = 1;
  static char name[] = "talvo_slip_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
  return static_cast<QGuiApplication*>(QGuiApplication::instance());
}

inline void Bradesco(slip::Titulo& t) {
  using namespace slip;
  t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("237");
  t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
  t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
  t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
  t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
  t.Cedente.Nome = QStringLiteral("Frigorífico Exemplo Ltda");
  t.Cedente.TipoInscricao = tiPessoaJuridica;
  t.Cedente.NumeroCPFCGC = QStringLiteral("012345678000195");
  t.Carteira = QStringLiteral("09");
  t.NossoNumero = QStringLiteral("1000");
  t.NumeroDocumento = QStringLiteral("4711-1");
  t.DataDocumento = QDate(2025, 3, 1);
  t.DataVencimento = QDate(2025, 3, 31);
  t.ValorDocumento = 1000.00;
  t.Sacado.Nome = QStringLiteral("Açougue Central");
  t.Sacado.TipoInscricao = tiPessoaJuridica;
  t.Sacado.NumeroCPFCGC = QStringLiteral("011222333000181");
  t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores, 100");
  t.Sacado.Endereco.Cidade = QStringLiteral("Campo Grande");
  t.Sacado.Endereco.Estado = QStringLiteral("MS");
  t.Sacado.Endereco.CEP = QStringLiteral("79000000");
}

}  // namespace slip_tests
