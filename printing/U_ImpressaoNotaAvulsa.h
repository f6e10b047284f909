#pragma once
// The stand-alone invoices (TALVO_MAT.NOTA_SAIDA with ORIGEM "M", lines in
// TALVO_MAT.ITEM_NOTA_SERVICO) on the customers' pre-printed forms. The host
// puts the invoice keys under scratch key 0 and calls a layout's export with
// its owner component and its dot-matrix printer object; the layout prints
// the selection in one job, one page per invoice, on the run frame of
// ExecucaoImpressao.h, and writes each printed invoice back once the job
// went out (SITUACAO "I", its titles renamed after its number, the company's
// sequence raised to it, never lowered). An invoice printed before prints
// again and changes nothing.
//
// This unit is the family's module: its queries, its write-back and the
// invoice being composed; the layouts are the forms in
// U_ImpressaoNotaAvulsaFormas.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/ExecucaoImpressao.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace nota_avulsa {

// A layout's choices of the family's queries.
struct Consultas {
  std::string marcaPrograma;  // "/*PRG#7919*/" after each statement's first keyword, or ""
  bool unidadeDaLinha = false;         // the item's unit is the line's own, not the product's weight unit
  bool transportadoraEmBranco = false;  // without a carrier the carrier's name is a blank, not "O PROPRIO"
  bool baseZeroSemIcms = false;         // the ICMS base is 0 when the invoice's ICMS is 0
  bool entidadeOpcional = false;        // a client without an entity row still prints (empty entity columns)
  bool semHoraNemSubstituicao = false;  // no HORA_SAIDA and no substitution base or ICMS in the header
  bool semEmpresa = false;  // no company table: an invoice whose company row is missing still prints
  bool substituicaoComoValor = false;   // the substitution ICMS is VALOR_ICMS_SUBSTITUICAO, not IMPOSTO_ICMS_SUBSTITUICAO
  const char* ColunaSubstituicao() const {
    return substituicaoComoValor ? "VALOR_ICMS_SUBSTITUICAO" : "IMPOSTO_ICMS_SUBSTITUICAO";
  }
};

std::string SqlNota(const Consultas& c);
// A form's variant of one of these statements: `de` replaced once by `para`;
// a statement without `de` is a fault of the form's code (std::logic_error).
std::string Substitui(std::string sql, const std::string& de, const std::string& para);
std::string SqlItens(const Consultas& c);     // parameter SEQ_NOTA
std::string SqlTitulos(const Consultas& c);   // parameter SEQUENCIAL_NOTA_SAIDA
std::string SqlObservacoesIcms(const Consultas& c);  // parameter sequencial_nota
std::string SqlTributacao(const Consultas& c);  // parameter SEQUENCIAL_NOTA_SAIDA
std::string SqlNcm(const Consultas& c);        // parameter SEQ_NOTA

// The invoice being composed: the header query on its row, its own queries,
// the current line and the body-line count.
class NotaAvulsa {
 public:
  NotaAvulsa(print::ImpressoraMatricial& rd, db::Query& nota, const Consultas& c);

  print::ImpressoraMatricial& rd;
  db::Query& nota;
  int linha = 0;  // the line of the next running text
  int corpo = 0;  // body lines used

  std::string Texto(const char* coluna) const;
  double Valor(const char* coluna) const;
  bool Nulo(const char* coluna) const;
  std::string Data(const char* coluna) const;

  bool Reimpressao() const;  // printed before (SITUACAO "I")
  double Numero() const;     // NOTA_SAIDA
  std::string NumeroImpresso() const;  // "000000"
  // The client's document, "00.000.000/0000-00" for a foreign client; its
  // state registration, "ISENTO" for a foreign client.
  std::string Documento() const;
  std::string Inscricao() const;
  std::string DescricaoNatureza() const;  // cut to 40
  std::string CodigoNatureza() const;     // "5.101"
  // A title's number as the write-back will leave it: the invoice's number
  // and the old number's part from its first "-"; a reprint shows it as stored.
  std::string NumeroTitulo(const std::string& guardado) const;
  // "MERCADORIA PRODUZIDA POR <name> SIF <sif>".
  std::string DeclaracaoProducao() const;

  db::Query& Itens();       // reopened on its first row
  db::Query& Titulos();
  db::Query& Tributacao();
  std::vector<std::string> ObservacoesIcms();
  std::vector<std::string> Ncm();  // "code-ncm" pairs

  // Refuses the invoice when its body holds more lines than `limite`.
  void VerificaLimite(int limite) const;

 private:
  db::Query& Abre(std::unique_ptr<db::Query>& q, const std::string& sql, const char* parametro);
  const Consultas& c_;
  std::unique_ptr<db::Query> itens_, titulos_, tributacao_, icms_, ncm_;
};

// One layout of the family.
struct Layout {
  impressao::Pagina pagina;
  Consultas consultas;
  std::function<void(NotaAvulsa&)> compoe;
};

// Prints the selection with the layout (the export's two arguments: owner
// component, printer object).
void Imprime(void* dono, void* impressora, const Layout& l);

// Marks one printed invoice in the connection's open transaction.
void GravaNotaImpressa(db::Connection& c, double chave, double nota, double empresa);

}  // namespace nota_avulsa

// The layouts, each taking the export's two arguments.
void ImprimeNotaAvulsaVessaroSelbra(void* dono, void* impressora);
void ImprimeNotaAvulsaVessaroDunqui(void* dono, void* impressora);
void ImprimeNotaAvulsaVessaro(void* dono, void* impressora);  // companies 4 and 5 go to Selbra and Dunqui
void ImprimeNotaAvulsaSolamira(void* dono, void* impressora);
// Company 3 goes to the Velbrio layout (ImprimeNotaAvulsaVelbrio, by its registered name).
void ImprimeNotaAvulsaLindavar(void* dono, void* impressora);
void ImprimeNotaAvulsaPirelto(void* dono, void* impressora);
void ImprimeNotaAvulsaBelqui(void* dono, void* impressora);

// Registers the layouts under their routine names for the plug-in's exports.
void RegistraLayoutsNotaAvulsa();
