/*
 * Prints one purchase invoice: a block of header values followed by its material items. Preview,
 * Print and Prepara follow the same path: they query the items, turn the header into display
 * texts, rebuild the page model and reopen a one-row query before the base class takes over. The
 * header values come from the caller's dataset, at the row it stands on when the report is
 * prepared. The destination company has to be set before any of the three is called.
 */
#include "purchases/U_Relatorio_Nota_Entrada_Unica.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/Listagem.h"
#include "purchases/ElementosRelatorio.h"

namespace {

// The inner joins drop items whose material or warehouse is not registered, and the filter drops
// those with a zero or null code. The average cost is taken as of today and for the invoice's own
// company, not the destination, so a later reprint can show another cost.
const char* const kItens =
    "SELECT /*PRG#1761*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, M.NOME NOME_MATERIAL, I.CODIGO_ALMOXARIFADO,\n"
    "       I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_TOTAL,\n"
    "       TALVO_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, TRUNC(SYSDATE), N.CODIGO_EMPRESA) CUSTO_MEDIO\n"
    "  FROM TALVO_MAT.ITEM_ENTRADA I\n"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    "  JOIN TALVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
    "   AND I.CODIGO_MATERIAL > 0 AND I.CODIGO_ALMOXARIFADO > 0\n"
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// Shared by the header totals and the item columns, so that both print with two decimals.
const char* const kValor = "###,##0.00";

using elementos_relatorio::Campo;
using elementos_relatorio::Linha;
using elementos_relatorio::Texto;

// A field of the header as the screen shows it: dates as dates, numbers without trailing zeros.
std::string Exibido(db::DataSet& ds, const char* campo) {
  if (!ds.Active() || ds.FindField(campo) == nullptr) return "";
  const db::Field& f = ds.FieldByName(campo);
  if (f.IsNull()) return "";
  // Dates get a fixed day/month/year pattern here, which also leaves out a time of day stored with
  // them.
  if (f.DataType() == db::FieldType::DateTime || f.DataType() == db::FieldType::Date)
    return db::FormatDateTime("dd/mm/yyyy", f.AsFloat());
  return f.DisplayText();
}

// Unlike Exibido, a missing or null amount prints as zero with two decimals instead of a blank.
std::string Valor(db::DataSet& ds, const char* campo) {
  if (!ds.Active() || ds.FindField(campo) == nullptr) return db::FormatFloat(kValor, 0);
  const db::Field& f = ds.FieldByName(campo);
  return db::FormatFloat(kValor, f.IsNull() ? 0 : f.AsFloat());
}

}  // namespace

// The header is held by reference and read at each preparation, so it must live as long as the
// report.
TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica(ui::Component* owner, db::DataSet& nota)
    : TF_Relatorio_Default(owner, "F_Relatorio_Nota_Entrada_Unica"), nota_(nota) {
  QRLabel1.Caption = "Nota de Entrada";
  // Its own before-print replaces the base's: the logo is not loaded.
  QRImage1.Enabled = false;
  db::Database* base = &DataModule_Library->Database1;
  Q_Item_Entrada.SetDatabase(base);
  Q_Item_Entrada.SQL().SetText(kItens);
  Q_Unica.SetDatabase(base);
  // DUAL gives exactly one row. The report's main dataset is this query because the header texts
  // come from the prepared values and the items from their own query.
  Q_Unica.SQL().SetText("SELECT 1 LINHA FROM DUAL");
  DataSet = &Q_Unica;
  CamposDados = {"LINHA"};
}

void TF_Relatorio_Nota_Entrada_Unica::SetEmpresaDestino(int empresa) {
  if (empresa != FEmpresaDestinoID) FEmpresaDestinoID = empresa;
}

// The order matters: the items are opened first because their fields must exist before formats can
// be set, and the model comes last because it copies the header texts and tests whether there are
// items.
void TF_Relatorio_Nota_Entrada_Unica::F_Relatorio_Nota_Entrada_UnicaBeforePrint() {
  Q_Item_Entrada.Close();
  const db::Field* seq = nota_.Active() ? nota_.FindField("SEQUENCIAL_NOTA_ENTRADA") : nullptr;
  // With the header closed or its key null, 0 is bound, so the query can still be opened.
  Q_Item_Entrada.ParamByName("sequencial_nota_entrada").SetAsFloat(seq && !seq->IsNull() ? seq->AsFloat() : 0);
  Q_Item_Entrada.Open();
  // The item table is built from displayed texts, so these formats decide what prints: material 42
  // appears as 00042 and warehouse 7 as 007.
  Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").DisplayFormat = "00000";
  Q_Item_Entrada.FieldByName("CODIGO_ALMOXARIFADO").DisplayFormat = "000";
  for (const char* c : {"QUANTIDADE_UND", "VALOR_TOTAL", "CUSTO_MEDIO"}) Q_Item_Entrada.FieldByName(c).DisplayFormat = kValor;
  valores.numero = Exibido(nota_, "NOTA_ENTRADA");
  valores.empresaOrigem = Exibido(nota_, "CODIGO_EMPRESA");
  valores.entrada = Exibido(nota_, "DATA_ENTRADA");
  valores.emissao = Exibido(nota_, "DATA_EMISSAO");
  valores.totalItens = Valor(nota_, "TOTAL_PRODUTOS");
  valores.totalNota = Valor(nota_, "VALOR_TOTAL");
  valores.empresaDestino = std::to_string(FEmpresaDestinoID);
  MontaModelo();
}

// Rebuilds the detail band and the item section from nothing, so preparing the report again does
// not add a second set of elements.
void TF_Relatorio_Nota_Entrada_Unica::MontaModelo() {
  using report::Alinhamento;
  report::Modelo& m = Relatorio.modelo;
  const double util = m.LarguraUtilMm();
  m.detalhe = {};
  m.detalhe.altura = 30;
  const std::pair<const char*, const std::string*> linhas[] = {
      {"Número", &valores.numero},           {"Empresa Origem", &valores.empresaOrigem},
      {"Empresa Destino", &valores.empresaDestino}, {"Entrada", &valores.entrada},
      {"Emissão", &valores.emissao},         {"Total dos Itens", &valores.totalItens},
      {"Total da Nota", &valores.totalNota}};
  // Two columns of label and value: identity on the left, dates and totals on the right.
  for (size_t i = 0; i < std::size(linhas); ++i) {
    // Entries 0 to 2 go left and 3 to 6 go right, where the row count restarts. "Entrada" (3) gets
    // y = 2 + 6 * 0 = 2, level with "Número", and "Total da Nota" (6) gets y = 2 + 6 * 3 = 20,
    // within the band height of 30.
    const bool direita = i >= 3;
    const double x = direita ? util / 2 : 0;
    const double y = 2 + 6 * static_cast<double>(direita ? i - 3 : i);
    m.detalhe.elementos.push_back(Texto(x, y, 36, std::string(linhas[i].first) + ":", true));
    // Only entries 5 and 6, the two totals, are aligned right; the text is copied here, so the
    // values must already be filled.
    m.detalhe.elementos.push_back(
        Texto(x + 36, y, 50, *linhas[i].second, false, direita && i >= 5 ? Alinhamento::Direita : Alinhamento::Esquerda));
  }
  m.subdetalhes.clear();
  // Without items the section is left out altogether, its title and column headings included.
  if (Q_Item_Entrada.Active() && !Q_Item_Entrada.IsEmpty()) {
    report::SubDetalhe s;
    s.dados = "itens";
    s.cabecalho.altura = 13;
    s.cabecalho.elementos = {
        Texto(0, 1, util, "M A T E R I A I S", true, Alinhamento::Centro),
        Texto(0, 7, 16, "Item", true),
        Texto(17, 7, 66, "Material", true),
        Texto(84, 7, 14, "Almox.", true),
        Texto(99, 7, 22, "Qtde.", true, Alinhamento::Direita),
        Texto(124, 7, 14, "Unid.", true),
        Texto(139, 7, 22, "Total", true, Alinhamento::Direita),
        Texto(util - 27, 7, 27, "C.Médio (R$)", true, Alinhamento::Direita),
        Linha(12.5, util),
    };
    s.detalhe.altura = 5;
    // Each field repeats the left edge and width of its heading above, so a column must be moved
    // or resized in both lists.
    s.detalhe.elementos = {
        Campo(0, 16, "CODIGO_MATERIAL"),
        Campo(17, 66, "NOME_MATERIAL"),
        Campo(84, 14, "CODIGO_ALMOXARIFADO"),
        Campo(99, 22, "QUANTIDADE_UND", Alinhamento::Direita),
        Campo(124, 14, "UNIDADE_ENTRADA"),
        Campo(139, 22, "VALOR_TOTAL", Alinhamento::Direita),
        Campo(util - 27, 27, "CUSTO_MEDIO", Alinhamento::Direita),
    };
    m.subdetalhes.push_back(s);
    // The source reads Q_Item_Entrada itself and is kept in a member because the report data
    // refers to it after this method returns. The name "itens" must equal the section's dados,
    // which ties the rows to the band.
    itens_ = std::make_unique<report::FonteDataSet>(
        Q_Item_Entrada, report::FonteDataSet::Modo::TextosExibidos,
        std::vector<std::string>{"CODIGO_MATERIAL", "NOME_MATERIAL", "CODIGO_ALMOXARIFADO", "QUANTIDADE_UND",
                                 "UNIDADE_ENTRADA", "VALOR_TOTAL", "CUSTO_MEDIO"});
    Relatorio.dados.Tabela("itens", *itens_);
  }
}

// The values and the model are prepared before the base class runs, and the one-row query is
// reopened so that it starts at its row again.
const report::Documento& TF_Relatorio_Nota_Entrada_Unica::Prepara() {
  F_Relatorio_Nota_Entrada_UnicaBeforePrint();
  Q_Unica.Close();
  Q_Unica.Open();
  return TF_Relatorio_Default::Prepara();
}

void TF_Relatorio_Nota_Entrada_Unica::Preview() {
  F_Relatorio_Nota_Entrada_UnicaBeforePrint();
  Q_Unica.Close();
  Q_Unica.Open();
  TF_Relatorio_Default::Preview();
}

// Repeats the whole preparation instead of relying on an earlier preview, so a changed header row
// or destination company reaches the printed copy.
void TF_Relatorio_Nota_Entrada_Unica::Print() {
  F_Relatorio_Nota_Entrada_UnicaBeforePrint();
  Q_Unica.Close();
  Q_Unica.Open();
  TF_Relatorio_Default::Print();
}
