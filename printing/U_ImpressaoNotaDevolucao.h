#pragma once
// The return invoices: the entry invoice (TALVO_MAT.NOTA_ENTRADA) a plant
// issues for a customer return (TALVO_VEN.DEVOLUCAO_CLIENTE), printed on the
// plant's pre-printed form. The host puts the returns (ID_DEVOLUCAO_CLIENTE)
// under scratch key 0 and calls a layout's export with its return screen
// (TelaDevolucaoNotaSaida.h) and its dot-matrix printer object; the layout
// prints the selection in one job, one form per return, on the run frame of
// ExecucaoImpressao.h, and writes each printed return back once the job went
// out (SITUACAO "I" and the number it printed under, the company's sequence
// raised to it, never lowered). A return printed or cancelled before prints
// again and changes nothing.
//
// This unit is the family's module: its queries, the return being composed,
// the write-back and the run; the forms are in U_ImpressaoNotaDevolucaoFormas.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/ExecucaoImpressao.h"

class TF_Devolucao_Nota_Saida;

namespace db {
class Connection;
class Database;
}  // namespace db

namespace nota_devolucao {

// A layout's choices of the family's queries.
struct Consultas {
  std::string marcaPrograma;  // "/*PRG#7920*/" after each statement's first keyword, or ""
  bool substituicao = true;   // the ICMS-ST columns (BASE_ICMS_SUBSTITUICAO, IMPOSTO_ICMS_SUBSTITUICAO)
  bool horaEntrada = true;    // the column HORA_ENTRADA (the server's time of the query)
  // No entity nor configuration: the client's own name as RAZAO_SOCIAL_CLIENTE and its
  // CGC as stored (no billing method, foreign client or property in between).
  bool clienteProprio = false;
  bool tipoPessoaTransportadora = false;  // TIPO_PESSOA_TRANSP: the kind of the carrier's registry entity
  bool descontos = true;      // the returned invoices' discount rows after the items
  bool itensPorIdentificador = false;  // items by their id, then description (else by product code, then id)
  bool observacaoDevolucao = false;  // OBSERVACOES is the return's own observation, not the entry invoice's
  bool volumesZero = false;          // QUANTIDADE_VOLUMES is 0, not the sum of the returned quantities
  // Bralmira: the entry invoice's own rural property gives each address value,
  // else the client's (the screen's choice is not read); returns by entry number
  bool propriedadeDaEntrada = false;
};

// The main query: one row per selected return. The rural property chosen on
// the screen (its id bound as :propriedade) replaces the client's address, a
// missing value printing "0".
std::string SqlNota(const Consultas& c);
std::string SqlItens(const Consultas& c);          // parameter ID_DEVOLUCAO_CLIENTE
std::string SqlReferenciadas(const Consultas& c);  // parameter ID_DEVOLUCAO_CLIENTE
// The entry invoice's ICMS breakdown by nature (other taxation), parameter SEQUENCIAL_NOTA_ENTRADA.
std::string SqlTributacao(const Consultas& c);
void PreparaNota(db::Query& q, const Consultas& c, double propriedade);
// "DESCONTO CONCEDIDO.......:  10.00%": the label of a discount row of the
// item query, promotional or granted (none for another kind), the percentage
// with two decimals.
std::string RotuloDesconto(const db::Query& i);

// Which situation keeps a return from being written back.
enum class Guarda {
  Devolucao,  // the return's (SITUACAO_DEVOLUCAO)
  Entrada,    // the entry invoice's (SITUACAO)
  Ambas,      // either: the return printed or cancelled, or its entry invoice printed
};

// Where the printed number comes from.
enum class Numero {
  Guardado,        // the entry invoice's number
  ControleFormulario,  // drawn from the sequence when CONFIG_TALVO.CONTROLA_FORMULARIO is 0
  Sorteado,        // always drawn (a return printed before keeps its stored one)
};

// The return being composed: the main query on its row, its own queries,
// the current line and the counted rows.
class NotaDevolucao {
 public:
  NotaDevolucao(print::ImpressoraMatricial& rd, db::Query& nota, const Consultas& c, double numero);

  print::ImpressoraMatricial& rd;
  db::Query& nota;
  int linha = 0;     // the printer line of the item block and what follows it
  int contador = 0;  // rows counted against the form's limit

  std::string Texto(const char* coluna) const;
  double Valor(const char* coluna) const;
  bool Nulo(const char* coluna) const;
  std::string Data(const char* coluna) const;

  double Numero() const { return numero_; }  // the number it prints (and is written back) under
  std::string NumeroImpresso() const;        // "000000"
  std::string NumeroInteiro() const;         // the number's shortest text
  // The digits of CGC_CLIENTE cut into groups: "J" 99.999.999/9999-99, others
  // 999.999.999-99 (a foreign client's empty number prints its separators alone).
  std::string DocumentoCliente() const;
  std::string DescricaoNatureza() const;  // cut to 40

  db::Query& Itens();          // reopened on its first row
  db::Query& Referenciadas();  // the returned outgoing invoices
  db::Query& Tributacao();     // the ICMS breakdown

  // Refuses the return when more rows were counted than `limite`.
  void VerificaLimite(int limite) const;

 private:
  db::Query& Abre(std::unique_ptr<db::Query>& q, const std::string& sql, const char* chave = "ID_DEVOLUCAO_CLIENTE");
  const Consultas& c_;
  double numero_;
  std::unique_ptr<db::Query> itens_, referenciadas_, tributacao_;
};

// One layout of the family.
struct Layout {
  impressao::Pagina pagina;
  Consultas consultas;
  bool setup = true;       // the printer's Setup after Abrir
  bool confirma = false;   // the screen's PrintDialog1 first
  Guarda guarda = Guarda::Devolucao;
  bool pulaCancelada = true;  // "C" is not written back either
  Numero numero = Numero::Guardado;
  bool saltaSeisZeros = false;  // a drawn number ending in six zeros is passed over
  // The first number of a company in the run, when not the sequence's next (see impressao::Numeracao).
  std::function<double(db::Connection&, double empresa)> origemNumero;
  std::function<void(NotaDevolucao&)> compoe;
};

// The return screen the host handed over: the owner is a ui::Component*
// (passed as void*); null when it is not that screen.
TF_Devolucao_Nota_Saida* Tela(void* dono);

// Prints the selection with the layout (the export's two arguments: the
// return screen, printer object).
void Imprime(void* dono, void* impressora, const Layout& l);

// The company of the screen's current return: that of its first returned
// outgoing invoice; 0 without one (or without a screen).
double EmpresaDevolucaoAtual(void* dono, const std::string& marcaPrograma = "");

// Marks one printed return in the connection's open transaction: "I" and its
// number, the company's sequence raised to it (never lowered).
void GravaDevolucaoImpressa(db::Connection& c, double devolucao, double nota, double empresa);

}  // namespace nota_devolucao

// The layouts, each taking the export's two arguments.
void ImprimeNotaDevolucaoVessaro(void* dono, void* impressora);  // companies 4 and 5 go to Selbra and Dunqui
void ImprimeNotaDevolucaoVessaroSelbra(void* dono, void* impressora);
void ImprimeNotaDevolucaoVessaroDunqui(void* dono, void* impressora);
void ImprimeNotaDevolucaoSolamira(void* dono, void* impressora);
void ImprimeNotaDevolucaoVessaroContinuo(void* dono, void* impressora);  // 4 to Selbra, any other to Dunqui
void ImprimeNotaDevolucaoLindavar(void* dono, void* impressora);
void ImprimeNotaDevolucaoPirelto(void* dono, void* impressora);
void ImprimeNotaDevolucaoOstreva(void* dono, void* impressora);      // after the screen's print dialog
void ImprimeNotaDevolucaoKalumboNorte(void* dono, void* impressora);  // after the screen's print dialog
// Numbered at print time, over pages with carried totals; Novo has the IPI columns.
void ImprimeNotaDevolucaoBralmira(void* dono, void* impressora);
void ImprimeNotaDevolucaoBralmiraNovo(void* dono, void* impressora);

// Registers the layouts under their routine names for the plug-in's exports.
void RegistraLayoutsNotaDevolucao();
