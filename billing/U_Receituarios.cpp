/*
 * Lists issued prescriptions and sends the marked ones to the printer. One SELECT builder serves
 * both ends: the grid reads by invoice from scratch key 1, and the printing reads by emission from
 * scratch key 0. Key 1 must be filled before Q_ReceituarioB is opened, as b_receituarioClick does.
 * b_imprimirClick writes the marked emissions under key 0 and calls Imprime_Receituario, which
 * reads them back. With separate keys, marking rows for print leaves the list's own selection
 * untouched.
 */
#include "billing/U_Receituarios.h"

#include "billing/U_Nota_Faturada.h"
#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"

TF_Receituarios* F_Receituarios = nullptr;

// The outer joins keep a prescription whose customer, property, crop, pest, area unit or
// application form is missing; that field is just null. The crop comes from the order item first
// and from the prescription record otherwise. P is the product sold and gives the trade name,
// while BP is the product of the prescription record and gives the unit to acquire and PRODUTO.
std::string SqlReceituario(bool porNota) {
  // The quantity to acquire: conversion method "E" divides by the package quantity, any other
  // multiplies. With a quantity of 10 and a package of 5 that is 2 or 50. A null package quantity
  // counts as 1.
  const std::string adquirir =
      "DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / NVL(P.QUANTIDADE_EMBALAGEM, 1),"
      " I.QUANTIDADE * NVL(P.QUANTIDADE_EMBALAGEM, 1))";
  // AREA is the quantity to acquire divided by the dose: 50 at a dose of 2.5 covers 20. NULLIF
  // turns a zero dose into null, so the area comes out null instead of the query failing on a
  // division by zero.
  return std::string("SELECT /*PRG#4492*/ E.NUMERO_RECEITA, A.NUMERO NUMERO_ART, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
                     "       'Nota Fiscal Nr. ' || N.NOTA_SAIDA NOTA_SAIDA,\n"
                     "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN NULL\n"
                     "            ELSE PR.NOME || ' / ' || PR.ENDERECO || ' - ' || PR.CIDADE END NOME_PROPRIEDADE,\n"
                     "       CU.DESCRICAO DESCRICAO_CULTURA, PG.NOME_VULGAR DIAGNOSTICO, P.DESCRICAO NOME_COMERCIAL,\n"
                     "       ROUND(") +
         adquirir +
         " / NULLIF(R.DOSE, 0), 6) AREA,\n"
         "       R.UNIDADE_MEDIDA_AREA, UA.DESCRICAO DESCRICAO_UNIDADE_AREA,\n"
         "       TRIM(TO_CHAR(R.DOSE, '9999990.000')) || ' ' || R.UNIDADE_DOSE || '/' || R.UNIDADE_MEDIDA_AREA "
         "DOSAGEM_APLICACAO,\n"
         "       R.NUMERO_APLICACAO, R.FORMULACAO, FA.DESCRICAO MODALIDADE_APLICACAO,\n"
         "       " + adquirir + " TOTAL_ADQUIRIR, BP.UNIDADE_MEDIDA MEDIDA_ADQUIRIR,\n"
         "       R.CONCENTRACAO, R.EPOCA_APLICACAO, R.INTERVALO_SEGURANCA, R.MANEJO, R.RECOMENDACAO,\n"
         "       AG.NOME NOME_AGRONOMO,\n"
         "       AG.ENDERECO || ' ' || AG.BAIRRO || ' - ' || AG.CIDADE || '/' || AG.UF ENDERECO_AGRONOMO,\n"
         "       AG.CPF CPF_AGRONOMO, AG.CREA CREA_AGRONOMO, AG.VISTO VISTO_AGRONOMO, N.DATA_EMISSAO,\n"
         "       LPAD(BP.CODIGO_PRODUTO, 9) || ' - ' || BP.DESCRICAO PRODUTO,\n"
         "       N.SEQUENCIAL_NOTA_SAIDA, E.ID_EMISSAO_RECEITUARIO\n"
         "  FROM TALVO_AGR.EMISSAO_RECEITUARIO E\n"
         "  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO\n"
         "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
         "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
         "  JOIN TALVO_AGR.RECEITUARIO R ON R.ID_RECEITUARIO = E.ID_RECEITUARIO\n"
         "  JOIN TALVO_VEN.PRODUTO BP ON BP.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO\n"
         "  JOIN TALVO_AGR.AGRONOMO_ART A ON A.ID_AGRONOMO_ART = E.ID_AGRONOMO_ART\n"
         "  JOIN TALVO_AGR.AGRONOMO AG ON AG.ID_AGRONOMO = A.ID_AGRONOMO\n"
         "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
         "  LEFT JOIN TALVO_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
         "  LEFT JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
         "  LEFT JOIN TALVO_AGR.CULTURA CU ON CU.ID_CULTURA = NVL(IP.ID_CULTURA, R.ID_CULTURA)\n"
         "  LEFT JOIN TALVO_AGR.PRAGA PG ON PG.ID_PRAGA = R.ID_PRAGA\n"
         "  LEFT JOIN TALVO_AGR.UNIDADE_AREA UA ON UA.UNIDADE_MEDIDA_AREA = R.UNIDADE_MEDIDA_AREA\n"
         "  LEFT JOIN TALVO_AGR.FORMA_APLICACAO FA ON FA.ID_FORMA_APLICACAO = R.ID_FORMA_APLICACAO\n" +
         (porNota ? " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)\n"
                  : " WHERE E.ID_EMISSAO_RECEITUARIO IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 0)\n") +
         " ORDER BY N.NOTA_SAIDA, E.NUMERO_RECEITA";
}

TF_Receituarios::TF_Receituarios(ui::Component* owner) : TF_Single_Form(owner, "F_Receituarios") {
  SetCaption("Receituarios");
  SetClientSize(900, 360);
  Q_ReceituarioB.SetDatabase(&DataModule_Library->Database1);
  Q_ReceituarioB.Name = "Q_ReceituarioB";
  // Only the text is set here; the rows are read when b_receituarioClick opens the query.
  Q_ReceituarioB.SQL().SetText(SqlReceituario(true));

  btSelecionaTodos = AddToolButton(*this, ToolBar1, "btSelecionaTodos", "&Selecionar Todos", "Seleciona todos");
  b_imprimir = AddToolButton(*this, ToolBar1, "b_imprimir", "&Imprimir", "Imprime os receituários selecionados");
  PlaceBefore(btSelecionaTodos, B_Sair);
  PlaceBefore(b_imprimir, B_Sair);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetMultiSelect(true);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"NUMERO_RECEITA", "Receita", 60},           {"NOTA_SAIDA", "Nota", 140},
                 {"PRODUTO", "Produto", 200},                 {"RAZAO_SOCIAL_CLIENTE", "Cliente", 160},
                 {"NOME_PROPRIEDADE", "Propriedade", 160},    {"DESCRICAO_CULTURA", "Cultura", 80},
                 {"DIAGNOSTICO", "Diagnóstico", 100}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("DBGrid1") + c.campo, DBGrid1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  DBGrid1->SetDataSource(&DS_ReceituarioB);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  // "Selecionar Todos" of the menu has no action; the button has.
  SelecionarTodos1 = AddMenuItem(*this, PopupMenu1, "SelecionarTodos1", "Selecionar Todos", "Ctrl+A");
  Imprimir1 = AddMenuItem(*this, PopupMenu1, "Imprimir1", "Imprimir", "Ctrl+P");
  // Goes through the button, so menu and toolbar share one handler.
  Imprimir1->OnClick = [this](ui::Component*) { b_imprimir->Click(); };
  DBGrid1->SetPopupMenu(PopupMenu1);

  btSelecionaTodos->OnClick = ui::Handler(this, &TF_Receituarios::btSelecionaTodosClick);
  b_imprimir->OnClick = ui::Handler(this, &TF_Receituarios::b_imprimirClick);
}

TF_Receituarios::~TF_Receituarios() {
  // Lets b_receituarioClick create a new dialog instead of using a destroyed one.
  if (F_Receituarios == this) F_Receituarios = nullptr;
}

void TF_Receituarios::btSelecionaTodosClick(ui::Component*) {
  if (!Q_ReceituarioB.Active()) return;
  // A row is marked through the grid's current row, so the cursor has to visit each one.
  for (Q_ReceituarioB.First(); !Q_ReceituarioB.Eof(); Q_ReceituarioB.Next()) DBGrid1->SetCurrentRowSelected(true);
  // Leaves the cursor on a marked row, which b_imprimirClick requires.
  Q_ReceituarioB.Last();
}

void TF_Receituarios::b_imprimirClick(ui::Component*) {
  // Emptied before the check, so keys from an earlier print are not mixed with the new ones.
  LimpaClausulaIn(0);
  if (DBGrid1->SelectedCount() == 0 || !DBGrid1->CurrentRowSelected()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) receituario(s) !", ui::mtInformation, ui::mbOK);
    DBGrid1->SetFocus();
    ui::Abort();
  }
  // Reading each marked row's key moves the cursor, so the grid is detached until the starting row
  // is current again.
  Q_ReceituarioB.DisableControls();
  const db::Bookmark atual = Q_ReceituarioB.GetBookmark();
  for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
    Q_ReceituarioB.GotoBookmark(b);
    InsereClausulaIn(0, TVariant::Float(Q_ReceituarioB.FieldByName("ID_EMISSAO_RECEITUARIO").AsFloat()));
  }
  Q_ReceituarioB.GotoBookmark(atual);
  Q_ReceituarioB.EnableControls();
  // Called after the loop because the print query reads the keys just inserted.
  F_Nota_Faturada->Imprime_Receituario();
}
