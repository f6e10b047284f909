#pragma once
// The goods-and-services stand-alone forms: a block of product lines and a
// block of service lines on every page, each with its own capacity, running
// total and carry lines. The invoice's lines of TALVO_MAT.ITEM_NOTA_SERVICO
// split by TIPO ('P' products, 'S' services).
//
// The item loop. Each pass prints one product row (its first line and the
// further pieces of its description, each piece taking a product line),
// then `ImprimeItem`: once the page's product block is full, or no product
// is left, it prints service rows in passes until the service block is
// full, and leaves the page (carry-out lines, void marks, new page, header,
// carry-in lines) while anything is left. A product row may be held back
// for the services (the line budget and the passes left, counted before the
// page); a pass that printed nothing at all prints the held product, so
// every row prints once and the run ends.
#include <functional>
#include <set>
#include <string>

#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaAvulsa.h"

namespace nota_avulsa_servicos {

// The invoice's product lines (TIPO 'P') and service lines (TIPO 'S'), in
// entry order; parameter seq_nota. A line whose unit is '0' shows quantity
// and unit value 0.
std::string SqlProdutos(const std::string& marcaPrograma = "");
std::string SqlServicos(const std::string& marcaPrograma = "");
// VALOR_TOTAL_SERVICO, ALIQUOTA_ISS of the service lines (parameter Sequencial).
std::string SqlTotalServicos(const std::string& marcaPrograma = "");
// VALOR_TOTAL_PRODUTO: the sum of the product lines (parameter Sequencial).
std::string SqlTotalProdutos(const std::string& marcaPrograma = "");
// Valor_ISS: the invoice's ISS of TALVO_FIS.TRIBUTACAO_SAIDA (parameter SEQUENCIAL_NOTA_SAIDA).
std::string SqlValorIss(const std::string& marcaPrograma = "");

// The carrier's number as the forms print it: masked as a company number
// when it holds a digit, else as stored (empty, ".").
std::string DocumentoTransportadora(const std::string& cgc);

// The geometry and counting rules of a form's two blocks.
struct Blocos {
  int produtoPrimeira = 30;    // first product line of the first page
  int produtoSeguinte = 26;    // first product line of a later page (the carry-in line when one prints)
  int produtoCapacidade = 10;  // product lines a page holds, a carry-in line included
  int pecaPrimeira = 45;       // the first description piece of a product row
  int pecaSeguinte = 45;       // each further piece, on its own product line
  int pecasProduto = 4;
  int servicoPrimeira = 52;     // first service line of every page
  int servicoCapacidade = 5;    // service lines of the block (or of one pass)
  int pecaServico = 80;
  bool contagemPorPassada = false;  // the service count starts again at every ImprimeItem, not per page
  bool irrfPorPassada = false;      // the IRRF line after every pass of its row, not once
  // Counting before the page: a product adds min(extraMaximo, pieces of
  // larguraContagem) when longer than larguraContagem; a service adds its
  // pieces to the budget; a last product is held while more than
  // passesRetidas service passes remain.
  int larguraContagem = 45;
  int extraMaximo = 4;
  int passesRetidas = 12;
};

// One invoice's two blocks. A form derives and draws the lines; the run
// state belongs to one invoice.
class ProdutosServicos {
 public:
  ProdutosServicos(print::ImpressoraMatricial& rd, db::Query& produtos, db::Query& servicos, Blocos b);
  virtual ~ProdutosServicos() = default;

  // The item loop over both queries (open, on their first row).
  void Itens();

  int linhaProduto = 0;  // the line of the next product line
  int linhaServico = 0;  // the line of the next service line
  double totalProdutos = 0, totalServicos = 0, retido = 0;
  int Pagina() const { return pagina_; }

 protected:
  // What a form draws.
  virtual void Produto(int linha) = 0;                                // the current product's columns
  virtual void PecaProduto(int linha, const std::string& peca) = 0;  // a piece of its description
  virtual void Servico(int linha) = 0;                                // the current service's first line
  virtual void PecaServico(int linha, const std::string& peca, bool segunda) = 0;
  virtual void Irrf(int linha, double aliquota, double retidoAteAqui) = 0;
  virtual void ATransportar(int linha, double total, bool servicos);
  virtual void DeTransporte(int linha, double total, bool servicos) = 0;
  // A row of the product query that only passes through the loop (a note
  // row): its value joins the carried total, it prints nothing and takes no
  // product line of the page, but the next row goes one line further down.
  virtual bool Omitida() { return false; }
  virtual void Inutiliza() {}          // void marks of the page being left
  virtual void CabecalhoSeguinte() {}  // the header of a later page
  // A row of the service query that the form prints on its own (a discount
  // row) in place of a service: true when it did; the row then takes its
  // pass, carries nothing and has no description pieces.
  virtual bool ServicoProprio(int /*linha*/) { return false; }
  // After the service passes of a block, before the page is left or the
  // loop ends (a form's note under the services of each page).
  virtual void FimServicos() {}

  // Nothing printed on that line of the current page yet.
  bool LinhaLivre(int linha) const;

  print::ImpressoraMatricial& rd_;
  db::Query& produtos_;
  db::Query& servicos_;
  const Blocos b_;

 private:
  void Conta();
  void ImprimeItem();
  void TrocaPagina();
  static double ValorDe(db::Query& q, const char* coluna);

  int orcamento_ = 0, passes_ = 0;
  int contaProdutos_ = 0, contaServicos_ = 0;
  std::string pendente_;
  bool irrfImpresso_ = false, trocaPagina_ = false, forca_ = false;
  int impressas_ = 0, pagina_ = 1;
};

// The kit's run over the selected invoices (q, on its first row) for a
// goods-and-services form: each invoice's product and service lists reopened
// for it (parameter seq_nota), then composed; unless it is a reprint, the
// write-back `grava` (the family's by default) once its job went out.
using ComposicaoNota = std::function<void(nota_avulsa::NotaAvulsa&, db::Query& produtos, db::Query& servicos)>;
using GravacaoNota = std::function<void(db::Connection&, double chave, double numero, double empresa)>;
void ImprimeNotas(print::ImpressoraMatricial& rd, db::Database& banco, db::Query& q, const impressao::Execucao& e,
                  const nota_avulsa::Consultas& consultas, const std::string& sqlProdutos,
                  const std::string& sqlServicos, const ComposicaoNota& compoe, GravacaoNota grava = {});

}  // namespace nota_avulsa_servicos
