/*
 * Prints the materials receipt of one purchase invoice from four queries that share the parameter
 * :sequencial_nota: Q_Recibo gives the detail lines, the other three give the lists in the header
 * band. The constructor binds the SQL and sets up the wide page, and AbreNota then opens the
 * queries for an invoice. Prepara and Imprime first turn the list queries into captions and then
 * rebuild the bands from those captions, so that order has to be kept.
 */
#include "purchases/U_Relatorio_Recibo_Nota.h"

#include <QString>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/Listagem.h"
#include "purchases/ElementosRelatorio.h"

namespace {

// The joins are inner ones, so an invoice without items returns no row at all, and the number,
// supplier and date in the header stay blank too. The item key as second sort column gives a fixed
// order to several items of the same material.
const char* const kRecibo =
    "SELECT /*PRG#1760*/ N.NOTA_ENTRADA, N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, N.DATA_ENTRADA,\n"
    "       I.CODIGO_MATERIAL, M.NOME, I.UNIDADE_ENTRADA, I.QUANTIDADE_UND, I.QUANTIDADE_CONFERIDA\n"
    "  FROM TALVO_MAT.NOTA_ENTRADA N\n"
    "  JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    " ORDER BY M.NOME, I.SEQUENCIAL_ITEM_ENTRADA";

// Year sorts before number, because numbers are only comparable within a year: 15/2023 comes
// before 3/2024.
const char* const kOrdemCompra =
    "SELECT /*PRG#1760*/ E.NUMERO_ORDEM_COMPRA, E.ANO_ORDEM_COMPRA\n"
    "  FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE E\n"
    " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    " ORDER BY E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA";

// The users of each delivered order's approval level: of the special level's list when the order
// went through a special level ('E'), of the normal one's when through a normal level ('N'); an
// order of any other kind has no authoriser.
const char* const kAutorizante =
    "SELECT /*PRG#1760*/ DISTINCT A.USUARIO\n"
    "  FROM (SELECT UE.USUARIO\n"
    "          FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE E\n"
    "          JOIN TALVO_MAT.USUARIO_ALCADA_ESPECIAL UE\n"
    "            ON UE.SEQUENCIAL_ALCADA = TALVO_MAT.SEQUENCIAL_ALCADA(E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA)\n"
    "         WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    "           AND TALVO_MAT.TIPO_ALCADA(E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA) = 'E'\n"
    "        UNION ALL\n"
    "        SELECT UN.USUARIO\n"
    "          FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE E\n"
    "          JOIN TALVO_MAT.USUARIO_ALCADA UN\n"
    "            ON UN.SEQUENCIAL_ALCADA = TALVO_MAT.SEQUENCIAL_ALCADA(E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA)\n"
    "         WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    "           AND TALVO_MAT.TIPO_ALCADA(E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA) = 'N') A\n"
    " ORDER BY A.USUARIO";

// Reads every line of the delivered orders, not just the materials on this invoice. DISTINCT names
// a user once however many lines carry the name, and the null test keeps a bare "; " out of the
// printed list.
const char* const kExecutor =
    "SELECT /*PRG#1760*/ DISTINCT IC.USUARIO\n"
    "  FROM TALVO_MAT.ITEM_COMPRA IC\n"
    "  JOIN TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE E\n"
    "    ON E.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA AND E.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA\n"
    " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota AND IC.USUARIO IS NOT NULL\n"
    " ORDER BY IC.USUARIO";

const char* const kFormatoQuantidade = "###,###,##0.00";

using elementos_relatorio::Campo;
using elementos_relatorio::Linha;
using elementos_relatorio::Texto;

// Strips white space at both ends, so a padded user name does not leave a gap before its "; ".
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// A null becomes an empty text instead of 0; an order with a null year would print as "12/".
std::string Numero(const db::Field& f) { return f.IsNull() ? "" : db::FloatToStr(f.AsFloat()); }

}  // namespace

TF_Relatorio_Recibo_Nota::TF_Relatorio_Recibo_Nota(ui::Component* owner)
    : TF_Relatorio_Default(owner, "F_Relatorio_Recibo_Nota") {
  QRLabel1.Caption = "Recibo Materiais";
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Recibo, &Q_Ordem_Compra, &Q_Autorizante, &Q_Executor}) q->SetDatabase(base);
  Q_Recibo.SQL().SetText(kRecibo);
  Q_Ordem_Compra.SQL().SetText(kOrdemCompra);
  Q_Autorizante.SQL().SetText(kAutorizante);
  Q_Executor.SQL().SetText(kExecutor);
  DataSet = &Q_Recibo;
  // These names must stay columns of kRecibo; the detail band built in MontaModelo prints the same
  // five.
  CamposDados = {"CODIGO_MATERIAL", "NOME", "UNIDADE_ENTRADA", "QUANTIDADE_UND", "QUANTIDADE_CONFERIDA"};
  // The base's frame laid out for a landscape page: a listing wider than portrait turns it.
  report::Listagem frame =
      report::MontaListagem(QRLabel1.Caption, {{"", 1100, report::Alinhamento::Esquerda, "CODIGO_MATERIAL"}});
  // Only the page set-up of this one-column listing is wanted, so its own heading and detail are
  // emptied before the model is taken over.
  frame.modelo.cabecalhoColunas = {};
  frame.modelo.detalhe = {};
  Relatorio.modelo = frame.modelo;
  // No query is open yet, so this first layout has blank invoice values; Prepara and Imprime build
  // it again with data.
  MontaModelo();
}

void TF_Relatorio_Recibo_Nota::AbreNota(double sequencialNota) {
  for (db::Query* q : {&Q_Recibo, &Q_Ordem_Compra, &Q_Autorizante, &Q_Executor}) {
    // Closing first makes each query run again with the new key, so the same report object can
    // serve one invoice after another.
    q->Close();
    q->ParamByName("sequencial_nota").SetAsFloat(sequencialNota);
    q->Open();
  }
  for (const char* c : {"QUANTIDADE_UND", "QUANTIDADE_CONFERIDA"}) Q_Recibo.FieldByName(c).DisplayFormat = kFormatoQuantidade;
}

// The lists start empty on each call, so calling it again replaces the captions instead of adding
// to them. A query that is not open gives an empty list, and the separator also follows the last
// entry: "15/2024; 16/2024; ".
void TF_Relatorio_Recibo_Nota::QRBand1BeforePrint() {
  std::string ordens, autorizantes, executores;
  if (Q_Ordem_Compra.Active())
    for (Q_Ordem_Compra.First(); !Q_Ordem_Compra.Eof(); Q_Ordem_Compra.Next())
      ordens += Numero(Q_Ordem_Compra.FieldByName("NUMERO_ORDEM_COMPRA")) + "/" +
                Numero(Q_Ordem_Compra.FieldByName("ANO_ORDEM_COMPRA")) + "; ";
  auto usuarios = [](db::Query& q, std::string& lista) {
    if (!q.Active()) return;
    for (q.First(); !q.Eof(); q.Next()) lista += Trim(q.FieldByName("USUARIO").AsString()) + "; ";
  };
  usuarios(Q_Autorizante, autorizantes);
  usuarios(Q_Executor, executores);
  // QRL_Receptor is not filled here, as none of the queries reads a receiver; it keeps the caption
  // set from outside.
  QRL_OrdemCompra.Caption = ordens;
  QRL_Autorizante.Caption = autorizantes;
  QRL_Executor.Caption = executores;
}

void TF_Relatorio_Recibo_Nota::MontaModelo() {
  using report::Alinhamento;
  // The right-hand elements are placed back from this width. With 277 mm the date label starts at
  // 225, just after the supplier text ends at 222; below 274 mm the two would overlap.
  const double util = Relatorio.modelo.LarguraUtilMm();
  std::string nota, fornecedor, entrada;
  if (Q_Recibo.Active() && !Q_Recibo.IsEmpty()) {
    // The invoice columns repeat on every item row, so the first row is enough for the header.
    Q_Recibo.First();
    nota = Numero(Q_Recibo.FieldByName("NOTA_ENTRADA"));
    fornecedor = Numero(Q_Recibo.FieldByName("CODIGO_FORNECEDOR")) + "-" + Q_Recibo.FieldByName("RAZAO_SOCIAL").AsString();
    entrada = Q_Recibo.FieldByName("DATA_ENTRADA").IsNull()
                  ? ""
                  : db::FormatDateTime("dd/mm/yyyy", Q_Recibo.FieldByName("DATA_ENTRADA").AsFloat());
  }
  report::Banda& h = Relatorio.modelo.cabecalhoColunas;
  // Both bands are reset before filling, so nothing of an earlier layout survives a rebuild.
  h = {};
  h.altura = 44;
  h.elementos = {
      Texto(0, 1, 14, "Nota:", true),
      Texto(14, 1, 30, nota),
      Texto(50, 1, 22, "Fornecedor:", true),
      Texto(72, 1, 150, fornecedor),
      Texto(util - 52, 1, 24, "Dt. Entrada:", true),
      Texto(util - 28, 1, 28, entrada),
      Texto(0, 7, 14, "O.C.:", true),
      Texto(14, 7, util - 14, QRL_OrdemCompra.Caption),
      Texto(0, 13, 38, "Autorizante Compra:", true),
      Texto(38, 13, util - 38, QRL_Autorizante.Caption),
      Texto(0, 19, 38, "Executor Compra:", true),
      Texto(38, 19, util - 38, QRL_Executor.Caption),
      Texto(0, 25, 38, "Receptor Compra:", true),
      Texto(38, 25, util - 38, QRL_Receptor.Caption),
      Texto(0, 32, 30, "Itens", true),
      Texto(0, 38, 20, "Código", true),
      Texto(22, 38, 150, "Material", true),
      Texto(175, 38, 16, "Und.", true),
      Texto(util - 82, 38, 40, "Qtd. Nota", true, Alinhamento::Direita),
      Texto(util - 40, 38, 40, "Qtd. Conferida", true, Alinhamento::Direita),
      Linha(43.5, util),
  };
  report::Banda& d = Relatorio.modelo.detalhe;
  d = {};
  d.altura = 5.5;
  // Positions and widths repeat those of the column headings above; a column moved here must be
  // moved there as well.
  d.elementos = {
      Campo(0, 20, "CODIGO_MATERIAL"),
      Campo(22, 150, "NOME"),
      Campo(175, 16, "UNIDADE_ENTRADA"),
      Campo(util - 82, 40, "QUANTIDADE_UND", Alinhamento::Direita),
      Campo(util - 40, 40, "QUANTIDADE_CONFERIDA", Alinhamento::Direita),
  };
}

const report::Documento& TF_Relatorio_Recibo_Nota::Prepara() {
  QRBand1BeforePrint();
  MontaModelo();
  return TF_Relatorio_Default::Prepara();
}

void TF_Relatorio_Recibo_Nota::Imprime(int copias) {
  QRBand1BeforePrint();
  MontaModelo();
  // Zero or a negative number of copies still prints one.
  Relatorio.Copias = copias < 1 ? 1 : copias;
  Print();
}
