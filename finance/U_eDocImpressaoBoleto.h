#pragma once
// The bank-slip run: the invisible form billing, the document managers and
// the title screens create to make the slips of a set of titles. Each title
// gets its nosso número from the database, is laid out by the slip engine
// (gbBoleto), written as a PDF, stored with its digitable line and, when
// asked, queued for e-mail; the run's slips come out as one merged file.
// The form also writes stored slips back out, and holds the trade-bill
// report ("DUPLICATA DE VENDA MERCANTIL") the document managers preview.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Filter.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/report/FonteDataSet.h"
#include "platform/report/Relatorio.h"
#include "platform/slip/ContaCorrente.h"
#include "platform/slip/Titulo.h"

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// What the run reads of the service document manager while it exists: the
// manager registers itself here (and clears it when it goes).
class IEdocServicoBoleto {
public:
  virtual ~IEdocServicoBoleto() = default;
  virtual bool Exibindo() const = 0;
  virtual bool PaginaNFeVisivel() const = 0;
  virtual bool PaginaNFSeVisivel() const = 0;
  // A red line in the manager's processing log.
  virtual void exibirLog(const std::string& texto) = 0;
};
extern IEdocServicoBoleto* F_eDocServico;

// The nosso-número range warning of billing; replaceable for tests.
using AcabouFaixaNNFn = std::function<bool(const db::Value& codigoBanco, const db::Value& seqContaCorrente)>;
AcabouFaixaNNFn DefineAcabouFaixaNN(AcabouFaixaNNFn fn);

// One row of the title query, by column name.
using TLinhaBoleto = std::map<std::string, db::Value>;

// The observation text of a title after its placeholders, and what it held.
struct TObservacaoBoleto {
  std::string texto;
  bool valorAbatimento = false;  // it had "<valor abatimento>"
  bool diasProtesto = false;     // it had "<dias protesto>"
};

class TF_eDocImpressaoBoleto : public TFilter {
public:
  explicit TF_eDocImpressaoBoleto(ui::Component* owner);
  ~TF_eDocImpressaoBoleto() override;

  // --- fields the callers set ---
  double Empresa = 0;
  int Faturamento = 0;
  int Imprimir = 1;
  double ID_SERASA_PEFIN_ITEM = 0;
  void SetEnviaBoletoApenasSeNaoExistir(int v) { EnviaBoletoApenasSeNaoExistir_ = v; }
  int EnviaBoletoApenasSeNaoExistir() const { return EnviaBoletoApenasSeNaoExistir_; }

  // --- the run ---
  bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
  bool GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor, db::TDateTime DataBase,
                   const std::string& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
  bool ExisteBoletoGerado(double seqTitulo);
  std::string GeraNossoNumero();

  // --- output ---
  std::string carregarBoleto(double seqTitulo);
  bool ImprimeBoletoGerado(double seqTitulo, bool Visualizar);
  bool ImprimeBoletosGerados(const std::vector<std::string>& Boletos);

  // --- notification ---
  bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho, bool Enviar);
  bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, "", Enviar);
  }

  // --- slip content (one title) ---
  // The run's parameters (sales and finance parameters of the title's
  // company, the payee company), read for the first title.
  void AbreParametros(const TLinhaBoleto& primeira);
  // Fills gbBoleto from the title row; OpcaoValor as the run's.
  void PreencheBoleto(const TLinhaBoleto& linha, int OpcaoValor);
  // The observation text with its placeholders replaced.
  TObservacaoBoleto AplicaVariaveis(const std::string& observacao, const TLinhaBoleto& linha, int gerarPadrao,
                                    int OpcaoValor);
  // The eight stored lines: from the observation when it is not blank, else
  // from the instruction lines.
  static std::vector<std::string> OitoLinhas(const std::string& observacao, const std::vector<std::string>& instrucoes);
  // The engine's digitable line and the 70-character payment place of the
  // slip last filled, and its eight stored lines.
  std::string LinhaDigitavel;
  std::string LocalPagamento70;
  std::vector<std::string> LinhasInstrucao;

  // --- the trade-bill report ---
  db::Query Q_Duplicata;
  report::Relatorio ppRpDuplicata;
  // Opens Q_Duplicata (invoices in scratch key 8) and lays the report out
  // from it; false when it has no rows.
  bool PreparaDuplicata();
  static std::string SqlDuplicata();

  // --- the direct-print accounts ---
  void ImprimeBoletoCobreBemX();
  std::unique_ptr<slip::ContaCorrente> CobreBemX;
  std::string CaminhoExe;
  // Where the direct-print account's slips go; tests replace it.
  static std::function<void(slip::ContaCorrente&)> ImprimeContaCorrente;

  // The title query's text (laser: billing and the managers; avulso: the
  // service manager's NF-e and NFS-e pages).
  static std::string SqlBoletoLaser();
  static std::string SqlBoletoAvulso();

  slip::Titulo gbBoleto;
  db::Query Q_Impressao_Boleto_Laser;
  TLinhaBoleto Linha;  // the current title row, with the derived columns

  std::string Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
  std::string NumeroBoletoTitulo;
  std::string sql_boleto_laser, sql_boleto_avulso;

private:
  TLinhaBoleto LeLinha();
  void Deriva(TLinhaBoleto& l, bool avulso);
  void GravaBoletoGerado(const std::string& arquivo, const std::string& Origem, const std::string& Justificativa,
                         const std::string& mensagem);
  std::string MensagemNotificacaoTexto();

  int EnviaBoletoApenasSeNaoExistir_ = 0;
  std::unique_ptr<report::FonteDataSet> fonteDuplicata_;
  TLinhaBoleto parametros_;  // Q_Parametros, Q_ParametrosFinanceiro, Q_DadosCedente of the run
  bool temObservacao_ = false;
  TObservacaoBoleto observacao_;
  int opcaoValor_ = 0;
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
// Set once a form has written the missing-address lines to the manager's log.
extern bool LogEmailBoletoExibido;
