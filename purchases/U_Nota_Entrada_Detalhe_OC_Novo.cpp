/*
 * Shows one purchase order item, its figures in a header and the invoices linked to its order in a
 * grid below. The caller passes a dataset standing on the wanted item; Abre copies the header
 * texts from it, then runs the query with the item's order and material, and Mostra does the same
 * and opens the form modally. One table of captions and columns drives both the creation of the
 * header's labels and their filling, so the two follow its order. The form only reads: its new and
 * save buttons are hidden and the columns cannot be edited.
 */
#include "purchases/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "foundation/U_Datamodule_Library.h"

namespace {

// The order of the CASE matters: 'D' or 'V' with a clearing date is caught first and shows
// FECHADA, and only without that date do they show DIVERGÊNCIAS or ADVERTÊNCIAS. The model comes
// from the invoice and, if it has none, from its category. Quantity and values come from the order
// item, so they are the same for each invoice of the order. An invoice is repeated if the order
// holds the material in more than one item.
const char* const kNotas =
    "SELECT /*PRG #1754*/ NVL(ME.CODIGO, MC.CODIGO) MODELO, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA,"
    "       N.DATA_EMISSAO, N.DATA_ENTRADA,"
    "       CASE WHEN N.SITUACAO IN ('D', 'V') AND N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'"
    "            WHEN N.SITUACAO = 'A' THEN 'ABERTA' WHEN N.SITUACAO = 'C' THEN 'CANCELADA'"
    "            WHEN N.SITUACAO = 'R' THEN 'DENEGADA' WHEN N.SITUACAO = 'D' THEN 'DIVERGÊNCIAS'"
    "            WHEN N.SITUACAO = 'V' THEN 'ADVERTÊNCIAS' ELSE 'FECHADA' END SITUACAO,"
    "       N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, IC.QUANTIDADE, IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.VALOR_TOTAL"
    "  FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE E"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN TALVO_MAT.ITEM_COMPRA IC ON IC.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA"
    "                               AND IC.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD ME ON ME.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD"
    " WHERE E.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA"
    " ORDER BY N.NOTA_ENTRADA DESC, N.SEQUENCIAL_NOTA_ENTRADA DESC";

// Caption and the order item's column of each figure in the header.
const struct {
  const char* titulo;
  // Also part of the labels' component names, so a column may appear only once in the table. Abre
  // reads it from the dataset it is given, which must therefore have each of these columns.
  const char* campo;
} kRotulos[] = {{"Ano / Ordem Compra", "ANO_NUMERO_ORDEM_COMPRA"}, {"Valor Unitário", "VALOR_UNITARIO"},
                {"Impostos", "VALOR_IMPOSTOS"},   {"Frete", "FRETE"},
                {"Acréscimos", "ACRESCIMO_VALOR"}, {"Descontos", "DESCONTO_VALOR"},
                {"Valor Total", "VALOR_TOTAL"},    {"Quantidade Comprada", "QUANTIDADE"},
                {"Quantidade Recebida", "QUANTIDADE_RECEBIDA"}, {"Saldo", "QUANTIDADE_SALDO"}};

}  // namespace

TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Nota_Entrada_Detalhe_OC_Novo") {
  SetCaption("Notas de Entrada vinculadas ao Item da Ordem de Compra");
  SetClientSize(980, 420);
  B_Novo->SetVisible(false);
  B_Grava->SetVisible(false);
  auto* topo = new ui::Panel(this, "pnlItemOrdem", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(104);
  new ui::Label(this, "lblTituloMaterial", topo, "Material", QRect(8, 6, 80, 14));
  lblMaterial = new ui::Label(this, "lblMaterial", topo);
  lblMaterial->SetAutoSize(false);
  lblMaterial->SetBounds(90, 6, 600, 14);
  int i = 0;
  for (const auto& r : kRotulos) {
    // Five figures to a row: the eighth (i = 7) falls in column 2 of row 1, at x = 8 + 2 * 192 =
    // 392 and y = 30 + 36 = 66.
    const int x = 8 + (i % 5) * 192, y = 30 + (i / 5) * 36;
    new ui::Label(this, std::string("lblTitulo") + r.campo, topo, r.titulo, QRect(x, y, 180, 14));
    auto* v = new ui::Label(this, std::string("lbl") + r.campo, topo);
    v->SetAutoSize(false);
    v->SetBounds(x, y + 15, 180, 16);
    // Added in the order of kRotulos, because Abre pairs label and column by index.
    valores.push_back(v);
    ++i;
  }
  grdNotas = new ui::GridTableView(this, "grdNotas", this);
  grdNotas->SetAlign(ui::Align::Client);
  grdNotas->SetDataSource(&DS_Notas);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"MODELO", "Modelo", 50},         {"ESPECIE", "Espécie", 55},     {"SERIE", "Série", 40},
                 {"NOTA_ENTRADA", "Documento", 75}, {"DATA_EMISSAO", "Emissão", 80}, {"DATA_ENTRADA", "Entrada", 80},
                 {"SITUACAO", "Situação", 95},      {"CODIGO_FORNECEDOR", "Remetente", 70},
                 {"RAZAO_SOCIAL", "Razão Social", 200}, {"QUANTIDADE", "Quantidade", 80},
                 {"CODIGO_UNIDADE_MEDIDA", "Unid.", 40}, {"VALOR_UNITARIO", "Unitário", 80},
                 {"VALOR_TOTAL", "Valor Total", 90}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdNotas") + k.campo, grdNotas, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
  }
  Q_Notas.SetDatabase(&DataModule_Library->Database1);
  Q_Notas.Name = "Q_Notas";
  Q_Notas.SQL().SetText(kNotas);
  // Applied at each opening, when the fields are there to take it: values with two decimals,
  // quantities with four.
  Q_Notas.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("VALOR_UNITARIO").DisplayFormat = "#,###,###,##0.00";
    ds.FieldByName("VALOR_TOTAL").DisplayFormat = "#,###,###,##0.00";
    ds.FieldByName("QUANTIDADE").DisplayFormat = "#,###,###,##0.0000";
  };
}

// Uses the display text and not the raw value, so the figures appear with the formats of the
// caller's dataset and need none here.
void TF_Nota_Entrada_Detalhe_OC_Novo::Abre(const db::DataSet& itens) {
  const auto texto = [&](const char* campo) { return itens.FieldByName(campo).DisplayText(); };
  lblMaterial->SetCaption(texto("CODIGO_DESCRICAO_MATERIAL"));
  for (size_t i = 0; i < valores.size(); ++i) valores[i]->SetCaption(texto(kRotulos[i].campo));
  // The query is closed before its parameters change, so a second call for another item reads
  // afresh. The keys are passed as values, not as the formatted texts used in the header.
  Q_Notas.Close();
  Q_Notas.ParamByName("ANO_ORDEM_COMPRA").SetValue(itens.FieldByName("ANO_ORDEM_COMPRA").Value());
  Q_Notas.ParamByName("NUMERO_ORDEM_COMPRA").SetValue(itens.FieldByName("NUMERO_ORDEM_COMPRA").Value());
  Q_Notas.ParamByName("CODIGO_MATERIAL").SetValue(itens.FieldByName("CODIGO_MATERIAL").Value());
  Q_Notas.Open();
}

void TF_Nota_Entrada_Detalhe_OC_Novo::Mostra(const db::DataSet& itens) {
  Abre(itens);
  ShowModal();
}
