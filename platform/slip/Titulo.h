#pragma once
// The bank-slip title object: one slip's payee, payer, guarantor, amounts,
// dates and instructions, its bar code and digitable line, and its output
// (PDF file, printer, preview). Forms keep one instance (named gbBoleto by
// the screens) and fill it title by title with the property names below.
//
// Unlike the component these screens were written for, every property goes
// back to its design value after each output, so one customer's guarantor,
// discount or instructions never reach the next customer's slip.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/slip/CodigoBarras.h"

namespace slip {

// Fixed-point money with four decimals (value x 10000, rounded), as the
// title's money properties are kept.
struct Moeda {
  int64_t DezMilesimos = 0;
  Moeda() = default;
  Moeda(double v) : DezMilesimos(std::llround(v * 10000.0)) {}  // NOLINT: reads like the design
  double AsFloat() const { return static_cast<double>(DezMilesimos) / 10000.0; }
  bool Zero() const { return DezMilesimos == 0; }
};

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TSimNao { aSim, aNao };
enum TImprimeFicha { tSim, tNao };
enum TEmissaoBoleto { ebClienteEmite, ebBancoEmite, ebBancoReemite, ebBancoNaoReemite };
enum TTipoOcorrencia { toRemessaRegistrar, toRemessaBaixar, toRemessaAlterarVencimento };
enum TEspecieDocumento {
  edRecibo,
  edDuplicataMercantil,
  edDuplicataMercantialIndicacao,  // spelled as the screens spell it
  edDuplicataServico,
  edNotaPromissoria,
  edFatura,
  edOutros,
};

// Sigla printed in the "Espécie Doc." box.
QString SiglaEspecie(TEspecieDocumento e);

struct Endereco {
  QString Rua, Numero, Complemento, Bairro, Cidade, Estado, CEP, Email;
};

struct Banco {
  QString Codigo;  // "237"; 107 and 741 are set as "237" by the callers
};

struct ContaBancaria {
  ::slip::Banco Banco;
  QString CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, TipoConta;
  QString BancoCorrespondente, UsoBanco, CIP, BoletoResponsabilidade;
  int ImprimirDigitoBoleto = 0;
  int NossoNumeroRegraPadrao = 0;
  QString CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
  QString NumeroContaCorrespondente, DigitoContaCorrespondente, PostoAgencia;
  QString TipoContrato, NumeroContrato, DigitoContrato;  // bank 453
};

struct Pessoa {
  QString Nome, NumeroCPFCGC;
  TTipoInscricao TipoInscricao = tiPessoaFisica;
  ::slip::Endereco Endereco;
  ::slip::ContaBancaria ContaBancaria;
};

struct Cedente : Pessoa {
  QString RazaoSocial, EnderecoCedente, IdentificacaoEmpresa, CodigoEmpresaBanco;
  QString CodigoCedente, DigitoCodigoCedente, CodigoConvenio;
  bool Cedente7posicoes = false;
  int LinhaDigitavelRecibPagador = 0;  // 1: the payer's receipt shows the digitable line too
};

// Every input property of a title, at its design value.
struct DadosTitulo {
  TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
  QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  ::slip::Cedente Cedente;
  Pessoa Sacado;
  Pessoa SacadoAvalista;
  TAceiteDocumento AceiteDocumento = adNao;
  TSimNao ImprimeComprovanteEntrega = aNao;
  TImprimeFicha ImprimeFichaRegistro = tNao;
  TEspecieDocumento EspecieDocumento = edRecibo;
  TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
  int TipoIdentificadorBoleto = 4;
  int CobrancaRegistrada = 1;

  QDate DataVencimento, DataDocumento, DataDesconto, DataAbatimento;
  // A slip without due date ("Contra Apresentação", factor 0000) only when
  // the caller asks for it here; a null or impossible DataVencimento is
  // refused otherwise. A DataVencimento that holds a date wins.
  bool ContraApresentacao = false;
  QDateTime DataProcessamento;
  QString DataJuliana, Parcela, NumeroDocumento, NossoNumero, Carteira;
  Moeda ValorDocumento, ValorDesconto, ValorAbatimento, ValorMoraJuros;
  // The rebate from the title's instructions; the two screens use the two
  // names for the same property, so both are printed as one deduction.
  Moeda ValorDescontoAbatimento, DescontoAbatimento;
  QStringList Instrucoes;
};

struct ResultadoCodigoBarra {
  QString Codigo;                 // 44 digits
  QString LinhaDigitavel;         // printed form, with dots and blanks
  QString LinhaDigitavelNumeros;  // 47 digits
};

// What the bank rules give for the printed fields of one slip.
struct CamposBanco {
  QString BancoComDigito;           // "237-2"
  QString NossoNumeroImpresso;      // "09/00000000002-8"
  QString AgenciaCodigoCedente;     // "1234-5/0012345-6"
  QString CarteiraImpressa;
  QString CampoLivre;               // 25 digits
};

enum class Layout { Comum, Caixa104, Banestes021, NaoRegistrada399 };

// Output modes of GerarPdf: 'X' write the file only, 'I' print it, 'V' preview.
class Titulo : public DadosTitulo {
public:
  Titulo() = default;

  // Bar code and digitable line of the current properties; refuses (with
  // SlipError) a bank without public rules, a field CamposDoBanco refuses,
  // an amount of 0,00 or a bad one, and a missing or impossible due date.
  ResultadoCodigoBarra CodigoBarra() const;
  CamposBanco Campos() const;
  Layout LayoutDoBanco() const;

  // The instruction lines printed on the slip: the automatic discount,
  // rebate and interest lines, then Instrucoes.
  QStringList InstrucoesImpressas() const;

  // Lays the slip out, writes "Tit" + nosso número + document number + the
  // digits of now + ".pdf" into the temporary folder and returns its full
  // path; copies the printed instruction lines into instrucoes. Mode 'I'
  // also prints the file, 'V' shows it. origem is kept for the caller's
  // bookkeeping only. Properties are back at their design values afterwards,
  // also when it fails.
  QString GerarPdf(QChar modo, const QString& origem, QStringList* instrucoes = nullptr);

  // Prints directly, without preview (the laser route of the print dialog).
  void Imprimir();
  // The PDF file Imprimir writes for the current properties when the slips' printer
  // ("impressoraBoleto") is a .pdf file; empty when it prints to a printer.
  QString ArquivoDaImpressao() const;

  // Back to the design values (also done after every output).
  void Limpar();

  // Where print ('I') and preview ('V') go; tests and the screen layer
  // replace them. Defaults: paint to the default printer; open with the
  // desktop's viewer.
  using Saida = std::function<void(const QString& pdfPath, const Titulo& titulo)>;
  static void DefineImpressao(Saida s);
  static void DefineVisualizacao(Saida s);

  // Folder the PDF files go to; empty means the user's temporary folder.
  static void DefinePastaSaida(const QString& pasta);
  static QString PastaSaida();

  // The file name rule, from the current properties and a moment.
  QString NomeArquivo(const QDateTime& agora) const;
};

}  // namespace slip
