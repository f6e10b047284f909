#pragma once
// The run of a print layout over a selection of documents, as every
// stand-alone, return and certificate layout repeats it: the page set on the
// printer, the confirmation (the screen's print dialog, then Setup), one job
// for the run or one per document, a page change between documents, and the
// write-back ledger.
//
// Ledger. A document composed into the job leaves its write-back (its
// printed mark, its titles, its sequence) in the ledger; the ledger writes
// the documents back only once their job went out, printed directly or from
// the preview, one document per short transaction in print order. A job only
// previewed, dropped or failed writes nothing.
//
// The stop. A document that fails while it is composed (a database error,
// the layout's refusal, a silent abort) has its pages dropped; the job is
// closed with the documents before it, which are written back once it went
// out; then the failure goes on (a refusal is shown first and ends in a
// silent abort). A cancelled print dialog or Setup ends the run quietly: no
// job goes out and nothing is written.
//
// Numbering. A layout that numbers at print time draws the numbers from a
// Numeracao of the run: under the sequence table's write lock, held in one
// transaction with the write-backs until the job went out (then committed)
// or the run stopped (then rolled back).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"

namespace ui {
class PrintDialog;
}  // namespace ui

namespace db {
class Connection;
class Database;
}  // namespace db

namespace impressao {

// The page a layout sets on the printer before its job.
struct Pagina {
  int linhas = 66;
  int colunas = 80;
  print::TamanhoLPP lpp = print::TamanhoLPP::Seis;
  print::FonteTamanho fonte = print::FonteTamanho::S20cpp;
  bool gerenciador = false;  // sets UsaGerenciadorImpr (print through the system print service)
  bool preview = false;      // sets OpcoesPreview.Preview
};
void AplicaPagina(print::ImpressoraMatricial& rd, const Pagina& p);

// The destination the screen's print dialog chose: its printer (the one set
// stays when the dialog names none), or the PDF file it chose to print to,
// and its copies.
void AplicaDialogoImpressao(const ui::PrintDialog& dialogo, print::ImpressoraMatricial& rd);

// A document's write-back, run on the connection inside its transaction.
using Gravacao = std::function<void(db::Connection&)>;

// The numbers a run draws: the company's next number of
// TALVO_MAT.NOTA_SAIDA_SEQUENCIA under the table's lock at its first number,
// then consecutive numbers of that company within the run. The lock and the
// numbers are held in the run's transaction until the ledger commits it or
// the run ends without (rollback).
class Numeracao {
 public:
  explicit Numeracao(db::Database& banco, std::string marcaPrograma = "");
  ~Numeracao();
  Numeracao(const Numeracao&) = delete;
  Numeracao& operator=(const Numeracao&) = delete;

  // A number whose text is longer than six characters and ends in 000000 is
  // passed over (the form never shows "000000").
  bool saltaSeisZeros = false;
  // The company's first number of the run when it is not the sequence's next
  // (read under the same lock); later ones follow it by one.
  std::function<double(db::Connection&, double empresa)> origem;

  // The company's next number. A company without a sequence row is refused
  // by name (RecusaLayout).
  double Proximo(double empresa);
  bool EmAndamento() const { return transacao_; }
  void Confirma();  // commit: the numbers and what was written with them stay
  void Desfaz();    // rollback

 private:
  db::Database& banco_;
  std::string marca_;
  bool transacao_ = false;
  std::map<double, double> ultimo_;
};

struct Execucao {
  Pagina pagina;
  // The screen's print dialog before anything is opened (empty: none);
  // false ends the run quietly.
  std::function<bool()> confirma;
  bool setup = true;           // the printer's own Setup right after Abrir; a cancel ends the run quietly
  bool umTrabalhoPorDocumento = false;
  Numeracao* numeracao = nullptr;  // the run's numbers, when the layout numbers at print time
};

// Runs the layout over the rows of `documentos` (open, on its first row):
// `compoe` prints the current row's document into the job and returns its
// write-back (empty: nothing to write, as for a reprint). The ledger and the
// stop rule above apply. Returns the number of documents written back.
int Executa(print::ImpressoraMatricial& rd, db::Database& banco, db::Query& documentos, const Execucao& e,
            const std::function<Gravacao()>& compoe);

// The highest company code among the documents of the selection (scratch
// key 0): SELECT MAX(CODIGO_EMPRESA) over `tabela` by `chave`; 0 when none.
double EmpresaDaSelecao(db::Database& banco, const std::string& tabela = "TALVO_MAT.NOTA_SAIDA",
                        const std::string& chave = "SEQUENCIAL_NOTA_SAIDA");

// A family head's hand-over: when `empresa` has a sister layout, runs it and
// ends with a silent abort; otherwise returns and the head prints.
void DespachaIrma(double empresa, const std::map<int, std::function<void()>>& irmas);

}  // namespace impressao
