#pragma once
// The account object of the direct-print slip path: accounts flagged to
// print through an outside slip component hand it the account, e-mail and
// print settings and one collection document, then ask for the slips to be
// printed without preview. Here it prints our own slip (Titulo) for each
// document, so those accounts need no outside component.
//
// What the outside component knew from its own set-up (the bank and the
// wallet of the account) is not among the values the screens hand over:
// CodigoBanco and Carteira must be set, or the print is refused.
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/slip/Titulo.h"

namespace slip {

struct Smtp {
  QString Servidor, Usuario, Senha;  // Senha is kept only to be handed to a mailer
  int Porta = 25;
};

struct Remetente {
  QString Endereco, Nome;
};

struct PadroesEmail {
  QString Assunto;
  Remetente EmailFrom;
  int FormaEnvio = 0;
};

struct PadroesBoletoEmail {
  Smtp SMTP;
  QString URLImagensCodigoBarras, URLLogotipo;
  ::slip::PadroesEmail PadroesEmail;
};

struct PadroesBoletoImpresso {
  QString CaminhoImagensCodigoBarras, ArquivoLogotipo, LayoutBoleto, HTMLReciboPersonalizado;
  double MargemSuperior = 0;
};

struct PadroesBoletoConta {
  ::slip::PadroesBoletoEmail PadroesBoletoEmail;
  ::slip::PadroesBoletoImpresso PadroesBoletoImpresso;
};

struct PadroesBoletoDocumento {
  QString Demonstrativo, InstrucoesCaixa;
};

struct EmailSacado {
  QString Nome, Endereco;
};

struct EnderecosEmail {
  QVector<EmailSacado> Itens;
  EmailSacado& Add() {
    Itens.push_back({});
    return Itens.back();
  }
};

struct ControleProcessamento {
  int Imprime = 0, EnviaEmail = 0, GravaRemessa = 0;
};

// One collection document; dates as "dd/mm/yyyy" texts.
struct DocumentoCobranca {
  QString NumeroDocumento, NomeSacado, CNPJSacado, CPFSacado;
  QString EnderecoSacado, BairroSacado, CidadeSacado, EstadoSacado, CepSacado;
  QString DataDocumento, DataVencimento, DataProcessamento;
  double ValorDocumento = 0, ValorJurosDiaAtraso = 0, PercentualJurosDiaAtraso = 0;
  double valorMultaAtraso = 0, PercentualMultaAtraso = 0, ValorDesconto = 0, ValorOutrosAcrescimos = 0;
  PadroesBoletoDocumento PadroesBoleto;
  EnderecosEmail EnderecosEmailSacado;
  ControleProcessamento ControleProcessamentoDocumento;
  QString NossoNumero;
  bool CalculaDacNossoNumero = false;  // our bank rules always add the bank's digit
};

struct DocumentosCobranca {
  QVector<DocumentoCobranca> Itens;
  void Clear() { Itens.clear(); }
  DocumentoCobranca& Add() {
    Itens.push_back({});
    return Itens.back();
  }
};

class ContaCorrente {
public:
  QString CodigoAgencia;        // "1234" or "1234-5"
  QString NumeroContaCorrente;  // "12345-6"
  QString CodigoCedente;
  QString InicioNossoNumero, FimNossoNumero, ProximoNossoNumero;
  PadroesBoletoConta PadroesBoleto;
  ::slip::DocumentosCobranca DocumentosCobranca;
  // Set by the caller from the account's bank and wallet.
  QString CodigoBanco, Carteira;

  // Digits of the bank's nosso número without its check digit, as a number
  // text ("11" for Bradesco); "0" for a bank without rules.
  QString MascaraNossoNumero() const;

  // One slip per document through Titulo::Imprimir. SlipError for a missing
  // bank, a blank or zero nosso número, a due-date text that is not a date,
  // or any refusal of the slip. A blank due date prints the slip without
  // due date ("Contra Apresentação").
  void ImprimeBoletosSemPreview();

  // The title a document prints as (exposed for checks).
  Titulo TituloDoDocumento(const DocumentoCobranca& d) const;
};

}  // namespace slip
