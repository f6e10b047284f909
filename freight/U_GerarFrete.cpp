/*
 * Builds the dialog that generates the freights of the notes marked in the source query, and runs
 * the generation in the database. FormShow reads a parameter of the company into
 * calcula_frete_automatico, adds up the marked notes and shows either the manual or the automatic
 * group; the same flag later decides which fields the generate click reads. Lookup buttons write a
 * code into its field and then run the same code as leaving that field, so names, prices and the
 * carrier's flag are filled in one place. SpeedButton1Click reads the codes again, registers the
 * notes, calls the stored procedure and opens the freight list before closing. The fields of
 * origem (load number, notes query, marked rows) are only read here and must be set before the
 * form is shown.
 */
#include "freight/U_GerarFrete.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumeroDigitado.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "freight/U_Fretes_CTRC.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_GerarFrete* F_GerarFrete = nullptr;

namespace {

// Grey given to the sender field once FormShow locks it.
const QColor kCorMenu(240, 240, 240);

// Reads the data module pointer at each call, so the module must exist before this form is
// constructed: the constructor already binds its queries through here.
db::Database& Banco() { return DataModule_Library->Database1; }

// Binds a query to the database and sets its text without opening it. The methods that use the
// query later close it, set its parameter and open it again.
void Prepara(db::Query& q, const std::string& sql) {
  q.SetDatabase(&Banco());
  q.SQL().SetText(sql);
}

// With leitura the field is for display: it refuses typing and leaves the tab order, so Tab goes
// from one code field to the next and skips the descriptions.
ui::Edit* NovoEdit(ui::Component* dono, const char* nome, QWidget* pai, int x, int y, int w, bool leitura = false) {
  auto* e = new ui::Edit(dono, nome, pai);
  e->SetBounds(x, y, w, 22);
  if (leitura) {
    e->SetReadOnly(true);
    e->SetTabStop(false);
  }
  return e;
}

// The decimals follow the quantity: callers pass 2 for the value per ton and 3 for weights and
// item counts.
ui::NumberEdit* NovoNumero(ui::Component* dono, const char* nome, QWidget* pai, int x, int y, int decimais) {
  auto* e = new ui::NumberEdit(dono, nome, pai);
  e->SetBounds(x, y, 110, 22);
  e->SetDecimalPlaces(decimais);
  return e;
}

void NovoRotulo(ui::Component* dono, const char* nome, QWidget* pai, const char* texto, int x, int y) {
  auto* l = new ui::Label(dono, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, 140, 16);
}

ui::SpeedButton* NovoBotao(ui::Component* dono, const char* nome, QWidget* pai, int x, int y) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption("...");
  b->SetBounds(x, y, 24, 24);
  return b;
}

// An integer code typed in an edit: 0 for an empty text, the warning and Abort for text that is no number.
double Codigo(ui::Edit* e, const std::string& campo) {
  // A text of blanks counts as empty and gives 0, the value the exit handlers take as "no code"
  // and answer by clearing the description.
  const std::string t = Apara(e->Text());
  if (t.empty()) return 0;
  return NumeroCampo(t, campo, db::NumberGrouping::None, e);
}

}  // namespace

// Creates the controls, then prepares the queries, then connects the handlers. No query is opened
// here, because their parameters depend on origem, which FormShow reads.
TF_GerarFrete::TF_GerarFrete(ui::Component* owner) : TF_Single_Form(owner, "F_GerarFrete") {
  SetCaption("Gerar Frete");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(640, 560);

  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", ToolBar1);
  SpeedButton1->SetCaption("Gerar Frete");
  SpeedButton1->SetHint("Gera os fretes das notas selecionadas");
  SpeedButton1->SetBounds(80, 0, 90, 40);

  // Both freight groups and the observations sit on this panel, so their Top values count from the
  // panel and not from the form; FormShow adds the toolbar height when it sizes the window.
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);

  gbRemetente = new ui::GroupBox(this, "gbRemetente", corpo);
  gbRemetente->SetCaption("Remetente");
  gbRemetente->SetBounds(8, 4, 624, 56);
  NovoRotulo(this, "lbRemetente", gbRemetente, "Entidade", 8, 14);
  edtRemetente = NovoEdit(this, "edtRemetente", gbRemetente, 8, 28, 80);
  b_remetente = NovoBotao(this, "b_remetente", gbRemetente, 90, 27);
  edtNomeRemetente = NovoEdit(this, "edtNomeRemetente", gbRemetente, 118, 28, 420, true);
  edtUFRemetente = NovoEdit(this, "edtUFRemetente", gbRemetente, 542, 28, 40, true);
  NovoRotulo(this, "lbUFRemetente", gbRemetente, "UF", 542, 12);

  // Manual entry, shown when calcula_frete_automatico is 0. Even while it is hidden its weight,
  // value and carrier fields hold data: FormShow fills them and SpeedButton1Click sends them in
  // both modes.
  gbManual = new ui::GroupBox(this, "gbManual", corpo);
  gbManual->SetCaption("Composição do Frete");
  gbManual->SetBounds(8, 64, 624, 250);
  rgQuemPaga = new ui::RadioGroup(this, "rgQuemPaga", gbManual);
  rgQuemPaga->SetCaption("Frete");
  // The position is the value passed as quem_paga: 0 for "Pago", 1 for "A Pagar". Changing the
  // order of the items changes what the procedure receives.
  rgQuemPaga->SetItems({"Pago", "A Pagar"});
  rgQuemPaga->SetColumns(2);
  rgQuemPaga->SetBounds(8, 16, 220, 48);
  NovoRotulo(this, "lbPreco", gbManual, "Preço Frete", 8, 66);
  edtPreco = NovoEdit(this, "edtPreco", gbManual, 8, 80, 80);
  b_preco = NovoBotao(this, "b_preco", gbManual, 90, 79);
  edtDescricaoPreco = NovoEdit(this, "edtDescricaoPreco", gbManual, 118, 80, 300, true);
  NovoRotulo(this, "lbTipoPreco", gbManual, "Tipo Frete", 424, 64);
  edtTipoPreco = NovoEdit(this, "edtTipoPreco", gbManual, 424, 80, 90, true);
  NovoRotulo(this, "lbValorTonelada", gbManual, "Valor / Tonelada", 8, 106);
  edtValorTonelada = NovoNumero(this, "edtValorTonelada", gbManual, 8, 122, 2);
  NovoRotulo(this, "lbNatureza", gbManual, "Natureza Carga", 130, 106);
  edtNatureza = NovoEdit(this, "edtNatureza", gbManual, 130, 122, 70);
  b_natureza = NovoBotao(this, "b_natureza", gbManual, 202, 121);
  edtDescricaoNatureza = NovoEdit(this, "edtDescricaoNatureza", gbManual, 230, 122, 300, true);
  NovoRotulo(this, "lbPesoNotas", gbManual, "Peso Notas", 8, 148);
  edtPesoNotas = NovoNumero(this, "edtPesoNotas", gbManual, 8, 164, 3);
  // The weight of the notes is shown as calculated; the user's own figure goes in
  // edtConsiderarPeso. FormShow starts both with the same number, and the procedure receives each
  // one in its own parameter.
  edtPesoNotas->SetReadOnly(true);
  NovoRotulo(this, "lbQtdeItens", gbManual, "Qtde Itens", 130, 148);
  edtQtdeItens = NovoNumero(this, "edtQtdeItens", gbManual, 130, 164, 3);
  edtQtdeItens->SetReadOnly(true);
  NovoRotulo(this, "lbConsiderarPeso", gbManual, "Considerar Peso", 252, 148);
  edtConsiderarPeso = NovoNumero(this, "edtConsiderarPeso", gbManual, 252, 164, 3);
  NovoRotulo(this, "lbTransportadora", gbManual, "Transportadora", 8, 192);
  edtTransportadora = NovoEdit(this, "edtTransportadora", gbManual, 8, 208, 80);
  b_transportadora = NovoBotao(this, "b_transportadora", gbManual, 90, 207);
  edtNomeTransportadora = NovoEdit(this, "edtNomeTransportadora", gbManual, 118, 208, 420, true);

  // Takes the place of gbManual in automatic mode. The position set here is provisional, since
  // FormShow moves the group to the top of gbManual.
  gbAutomatico = new ui::GroupBox(this, "gbAutomatico", corpo);
  gbAutomatico->SetCaption("Composição do Frete");
  gbAutomatico->SetBounds(8, 318, 624, 118);
  rgTipoFrete = new ui::RadioGroup(this, "rgTipoFrete", gbAutomatico);
  rgTipoFrete->SetCaption("Tipo Frete");
  // The order must follow the codes in TIPO_FRETE of PRECO_FRETE (1 CARNE, 2 FARINHA, 3 SEBO),
  // because SpeedButton1Click sends the item index plus one.
  rgTipoFrete->SetItems({"Carne", "Farinha", "Sebo"});
  rgTipoFrete->SetColumns(3);
  rgTipoFrete->SetBounds(8, 18, 300, 48);
  NovoRotulo(this, "lbNaturezaAuto", gbAutomatico, "Natureza Carga", 8, 70);
  edtNaturezaAuto = NovoEdit(this, "edtNaturezaAuto", gbAutomatico, 8, 86, 70);
  b_naturezaAuto = NovoBotao(this, "b_naturezaAuto", gbAutomatico, 80, 85);
  edtDescricaoNaturezaAuto = NovoEdit(this, "edtDescricaoNaturezaAuto", gbAutomatico, 108, 86, 300, true);

  gbObservacao = new ui::GroupBox(this, "gbObservacao", corpo);
  gbObservacao->SetCaption("Observações");
  gbObservacao->SetBounds(8, 426, 624, 124);
  mmObservacao = new ui::Memo(this, "mmObservacao", gbObservacao);
  mmObservacao->SetBounds(8, 18, 570, 98);
  mmObservacao->SetMaxLength(200);
  b_obs_padrao = new ui::SpeedButton(this, "b_obs_padrao", gbObservacao);
  b_obs_padrao->SetCaption("F8");
  b_obs_padrao->SetHint("Insere Observação Padrão (F8)");
  b_obs_padrao->SetBounds(584, 18, 32, 32);
  b_obs_transporte = new ui::SpeedButton(this, "b_obs_transporte", gbObservacao);
  b_obs_transporte->SetCaption("T");
  b_obs_transporte->SetHint("Insere Observação de Transporte");
  b_obs_transporte->SetBounds(584, 56, 32, 32);

  // A null parameter is read as 0, which selects manual mode.
  Prepara(Q_Parametros, "SELECT /*PRG #6631*/ NVL(CALCULA_FRETE_AUTOMATICO, 0) CALCULA_FRETE_AUTOMATICO"
                        "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");
  // Weight and item quantity of one note. Because of the GROUP BY, a note without items or in
  // situation C or R returns no row at all instead of a row of nulls, so FormShow tests IsEmpty
  // before adding.
  Prepara(Q_Peso,
          "SELECT /*PRG #6631*/ SUM(NVL(I.PESO, 0)) PESO_NOTA, SUM(NVL(I.QUANTIDADE, 0)) QTDE_ITENS"
          "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I JOIN TALVO_MAT.NOTA_SAIDA N"
          "    ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND N.SITUACAO NOT IN ('C', 'R')"
          " GROUP BY I.SEQUENCIAL_NOTA_SAIDA");
  // Gross weight of an order item row: each lot's weight plus its tare (the lot's total
  // tare, else the product's packaging), or without lots the weighed quantity plus the
  // packaging of the quantity billed; a "CCO" product adds no tare.
  Prepara(Q_FretePedidoAutomatico,
          "SELECT /*PRG #6631*/ X.*, COUNT(*) OVER () QUANTIDADE_PEDIDO, SUM(X.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL,"
          "       SUM(X.VALOR_FRETE) OVER () VALOR_FRETE_TOTAL"
          "  FROM (SELECT R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE,"
          "               C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, MAX(NVL(P.VALOR_FRETE, 0)) VALOR_FRETE,"
          "               SUM(CASE WHEN EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L0"
          "                                      WHERE L0.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"
          "                   THEN (SELECT SUM(NVL(L.PESO, 0)"
          "                                + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0"
          "                                       WHEN NVL(LE.TARA_TOTAL, 0) <> 0 THEN LE.TARA_TOTAL"
          "                                       ELSE NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0)"
          "                                            + NVL(EM.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0) END)"
          "                           FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
          "                           LEFT JOIN TALVO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE"
          "                          WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"
          "                   ELSE NVL(I.QUANTIDADE_PESO, 0)"
          "                        + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0"
          "                               ELSE (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0)"
          "                                     + NVL(EM.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))"
          "                                    * NVL(I.QUANTIDADE_FATURAR, 0) END END) PESO_BRUTO"
          "          FROM TALVO_VEN.PEDIDO P"
          "          JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
          "          JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
          "          JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
          "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          "          LEFT JOIN TALVO_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM"
          "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
          "           AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
          "         GROUP BY R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL,"
          "                  C.CIDADE, C.UF) X"
          " ORDER BY X.NUMERO_PEDIDO");
  // ACEITA_OBS_SUBCONTRATO decides whether the transport observation may be inserted for the
  // carrier; null counts as not allowed.
  Prepara(Q_Transportadora,
          "SELECT /*PRG #6631*/ RAZAO_SOCIAL, NVL(ACEITA_OBS_SUBCONTRATO, 0) ACEITA_OBS_SUBCONTRATO"
          "  FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :sequencial_transportadora");
  // The vehicle data comes from the load, not from the carrier, and is used just for the text of
  // the transport observation.
  Prepara(Q_Observacao, "SELECT /*PRG #6631*/ VEICULO_DESCRICAO MARCA_VEICULO, PLACA_VEICULO, UF_PLACA"
                        "  FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio");
  Prepara(Q_Observacao_CTRC, "SELECT /*PRG #6631*/ OBSERVACAO_CTRC FROM TALVO_VEN.PARAMETROS"
                             " WHERE CODIGO_EMPRESA = :codigo_empresa");

  OnShow = ui::Handler(this, &TF_GerarFrete::FormShow);
  SpeedButton1->OnClick = ui::Handler(this, &TF_GerarFrete::SpeedButton1Click);
  edtRemetente->OnExit = ui::Handler(this, &TF_GerarFrete::edtRemetenteExit);
  b_remetente->OnClick = ui::Handler(this, &TF_GerarFrete::b_remetenteClick);
  edtPreco->OnExit = ui::Handler(this, &TF_GerarFrete::edtPrecoExit);
  b_preco->OnClick = ui::Handler(this, &TF_GerarFrete::b_precoClick);
  edtNatureza->OnExit = ui::Handler(this, &TF_GerarFrete::edtNaturezaExit);
  b_natureza->OnClick = ui::Handler(this, &TF_GerarFrete::b_naturezaClick);
  edtNaturezaAuto->OnExit = ui::Handler(this, &TF_GerarFrete::edtNaturezaAutoExit);
  b_naturezaAuto->OnClick = ui::Handler(this, &TF_GerarFrete::b_naturezaAutoClick);
  edtTransportadora->OnExit = ui::Handler(this, &TF_GerarFrete::edtTransportadoraExit);
  b_transportadora->OnClick = ui::Handler(this, &TF_GerarFrete::b_transportadoraClick);
  b_obs_padrao->OnClick = ui::Handler(this, &TF_GerarFrete::b_obs_padraoClick);
  b_obs_transporte->OnClick = ui::Handler(this, &TF_GerarFrete::b_obs_transporteClick);
  // F3 opens the field's lookup, F8 in the memo inserts the standard observation.
  const std::pair<ui::Edit*, ui::SpeedButton*> lookups[] = {{edtRemetente, b_remetente},
                                                            {edtPreco, b_preco},
                                                            {edtNatureza, b_natureza},
                                                            {edtNaturezaAuto, b_naturezaAuto},
                                                            {edtTransportadora, b_transportadora}};
  // One loop gives the five code fields the same F3 behaviour, by clicking the button paired with
  // the field.
  for (const auto& [edit, botao] : lookups) {
    // The pointer is copied so that the lambda can capture it by value: the handler runs long
    // after the constructor has ended and the lookups array is gone.
    ui::SpeedButton* b = botao;
    edit->OnKeyDown = [this, b](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3) return;
      // Zeroing the key marks it as handled; other keys left the handler above unchanged.
      key = 0;
      ui::Dispatch(this, [b] { b->Click(); });
    };
  }
  mmObservacao->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F8) return;
    key = 0;
    ui::Dispatch(this, [this] { b_obs_padraoClick(b_obs_padrao); });
  };
}

double TF_GerarFrete::Romaneio() const { return origem.romaneio; }

// Company of the note under the cursor of the source query, or the current company when the query
// is absent, closed or empty. The pointer test must come first, since the other two use it. The
// result follows the cursor, which the loops over the marked notes move.
double TF_GerarFrete::Empresa() const {
  if (!origem.notas || !origem.notas->Active() || origem.notas->IsEmpty()) return static_cast<double>(EmpresaAtual());
  return origem.notas->FieldByName("CODIGO_EMPRESA").AsFloat();
}

// The order matters: the mode has to be known before the loop, because just the automatic mode
// collects the orders, and the groups must be placed before the window is sized.
void TF_GerarFrete::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  // Taken once, before the loop below moves the cursor of the notes query, so the parameter and
  // the sender lookup use the same company.
  const double empresa = Empresa();
  Q_Parametros.Close();
  Q_Parametros.ParamByName("codigo_empresa").SetAsFloat(empresa);
  Q_Parametros.Open();
  // A company without a parameter row works in manual mode.
  calcula_frete_automatico =
      Q_Parametros.IsEmpty() ? 0 : static_cast<int>(Q_Parametros.FieldByName("CALCULA_FRETE_AUTOMATICO").AsInteger());
  rgTipoFrete->SetItemIndex(0);

  double peso = 0, itens = 0;
  // Key 0 of CLAUSULA_IN carries the orders that Q_FretePedidoAutomatico filters by. It is cleared
  // first so that orders of an earlier showing do not enter the totals.
  if (calcula_frete_automatico != 0) LimpaClausulaIn(0);
  // Visits the marked rows by bookmark. The query is dereferenced inside the loop, so with nothing
  // marked it is not touched and both totals stay 0; with marked rows origem.notas must be set and
  // open.
  for (const db::Bookmark& b : origem.marcadas) {
    db::Query& notas = *origem.notas;
    notas.GotoBookmark(b);
    Q_Peso.Close();
    Q_Peso.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    Q_Peso.Open();
    // A note that returns no row adds nothing: two notes of 500 and 300 plus one in situation C
    // give 800.
    if (!Q_Peso.IsEmpty()) {
      peso += Q_Peso.FieldByName("PESO_NOTA").AsFloat();
      itens += Q_Peso.FieldByName("QTDE_ITENS").AsFloat();
    }
    // The query tests the orders with IN, so an order shared by two marked notes still counts once
    // in its totals.
    if (calcula_frete_automatico != 0)
      InsereClausulaIn(0, TVariant::Float(notas.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
  }
  // The item quantity comes from the notes in both modes; the weight differs, being the gross
  // weight of the orders in automatic mode and the weight of the note items in manual mode.
  edtQtdeItens->SetValue(itens);
  if (calcula_frete_automatico != 0) {
    Q_FretePedidoAutomatico.Close();
    Q_FretePedidoAutomatico.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
    // The query returns one row per order, but its totals are window sums repeated on every row,
    // so reading the first row is enough: orders of 1200 and 800 both show a PESO_BRUTO_TOTAL of
    // 2000. The freight of an order is taken with MAX because the join repeats it per item; 100 on
    // an order of three items stays 100 and does not become 300.
    Q_FretePedidoAutomatico.Open();
    if (!Q_FretePedidoAutomatico.IsEmpty()) {
      edtPesoNotas->SetValue(Q_FretePedidoAutomatico.FieldByName("PESO_BRUTO_TOTAL").AsFloat());
      edtConsiderarPeso->SetValue(Q_FretePedidoAutomatico.FieldByName("PESO_BRUTO_TOTAL").AsFloat());
      // In automatic mode this field holds the summed freight of the orders and not a value per
      // ton. It is hidden then, but SpeedButton1Click still sends it as valor_frete.
      edtValorTonelada->SetValue(Q_FretePedidoAutomatico.FieldByName("VALOR_FRETE_TOTAL").AsFloat());
      edtTransportadora->SetText(Q_FretePedidoAutomatico.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsString());
      // Run directly to load the carrier's name and the flag that b_obs_transporteClick checks.
      edtTransportadoraExit(edtTransportadora);
    }
    gbManual->SetVisible(false);
    gbAutomatico->SetVisible(true);
    gbAutomatico->SetTop(gbManual->Top());
    // With the sizes set in the constructor this gives 64 + 118 + 4 = 186.
    gbObservacao->SetTop(gbAutomatico->Top() + gbAutomatico->Height() + 4);
  } else {
    edtPesoNotas->SetValue(peso);
    edtConsiderarPeso->SetValue(peso);
    gbManual->SetVisible(true);
    gbAutomatico->SetVisible(false);
    // The taller manual group puts the observations at 64 + 250 + 4 = 318.
    gbObservacao->SetTop(gbManual->Top() + gbManual->Height() + 4);
  }
  // The screen holds the group shown and the observations under it.
  SetClientSize(ClientWidth(), Panel_ToolBar->Height() + gbObservacao->Top() + gbObservacao->Height() + 8);

  {
    // The braces end this query's life here and leave the name q free for the sender query below.
    db::Query q(&Banco());
    q.SQL().SetText("SELECT /*PRG #6631*/ TIPO_FRETE FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r");
    q.ParamByName("r").SetAsFloat(Romaneio());
    q.Open();
    // Type E on the load selects "Pago" (0); another type, a null or a load not found selects "A
    // Pagar" (1).
    rgQuemPaga->SetItemIndex(!q.IsEmpty() && q.Fields(0).AsString() == "E" ? 0 : 1);
  }

  // The company's own entity is the sender: its CPF/CNPJ compared by digits only.
  db::Query q(&Banco());
  q.SQL().SetLines({"select /*PRG #6631*/ min(t.id_entidade) id_entidade from talvo_ven.entidade t, talvo_fis.empresa e",
                    " where TALVO.SO_NUMERO(t.cpf_cnpj) = TALVO.SO_NUMERO(e.cgc) ",
                    "   and TALVO.SO_NUMERO(e.cgc) IS NOT NULL ",
                    "   and e.codigo_empresa  = :codigo_empresa "});
  q.ParamByName("codigo_empresa").SetAsFloat(empresa);
  q.Open();
  // MIN without a GROUP BY returns one row even when nothing matches, so the null test is what
  // detects a company without an entity. When several entities share the number, the lowest id is
  // taken.
  if (!q.IsEmpty() && !q.Fields(0).IsNull()) {
    edtRemetente->SetText(q.Fields(0).AsString());
    // Fills the name and state before the field is locked. Without a match the field stays open
    // for the user to choose the sender.
    edtRemetenteExit(edtRemetente);
    edtRemetente->SetEnabled(false);
    edtRemetente->SetColor(kCorMenu);
    b_remetente->SetEnabled(false);
  }
}

// Shows the name and state of the sender typed or chosen; an empty field or 0 clears both without
// a query.
void TF_GerarFrete::edtRemetenteExit(ui::Component*) {
  const double id = Codigo(edtRemetente, "Entidade");
  if (id == 0) {
    edtNomeRemetente->SetText("");
    edtUFRemetente->SetText("");
    return;
  }
  edtNomeRemetente->SetText(BuscaCampo("TALVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", db::Value(id)).AsString());
  // The state of the city behind the customer's postal code has priority. The three tables go in
  // as one table list and are joined by the extra condition in the last argument.
  edtUFRemetente->SetText(BuscaCampo("TALVO_FIN.CLIENTE CL,TALVO_FIN.CEP CEP,TALVO_FIN.CIDADE CI", "CI.UF",
                                     "CL.ID_ENTIDADE", db::Value(id),
                                     "CL.CEP = CEP.CEP AND CEP.CODIGO_CIDADE = CI.ID_CIDADE")
                              .AsString());
  // An entity with no customer record, or whose postal code leads to no city, falls back on the
  // state stored in the entity itself.
  if (edtUFRemetente->Text().empty())
    edtUFRemetente->SetText(BuscaCampo("TALVO_VEN.ENTIDADE", "UF", "ID_ENTIDADE", db::Value(id)).AsString());
}

// Offers active entities, a null ATIVA counting as active. The search form is shared through its
// global pointer and created on first use. A null result leaves the field as it was; a choice goes
// through the exit handler like a typed code.
void TF_GerarFrete::b_remetenteClick(ui::Component*) {
  edtRemetente->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #6631*/ E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\","
      " E.CPF_CNPJ \"CPF / CNPJ\" FROM TALVO_VEN.ENTIDADE E WHERE NVL(E.ATIVA, 1) = 1 ORDER BY E.NOME",
      1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  edtRemetente->SetText(v.AsString());
  edtRemetenteExit(edtRemetente);
}

// Checks the price code and loads its description, type and value. No code clears all three,
// including the value per ton.
void TF_GerarFrete::edtPrecoExit(ui::Component*) {
  const double id = Codigo(edtPreco, "Preço Frete");
  if (id == 0) {
    edtDescricaoPreco->SetText("");
    edtTipoPreco->SetText("");
    edtValorTonelada->SetValue(0);
    return;
  }
  // The company is concatenated into the condition, so it is formatted as plain digits: 3.0
  // becomes "3".
  const std::string empresa = db::FormatFloat("0", Empresa());
  const db::Value descricao =
      BuscaCampo("TALVO_PEC.PRECO_FRETE", "COMPLEMENTO_CIDADE", "ID_PRECO_FRETE", db::Value(id), "CODIGO_EMPRESA = " + empresa);
  // A price of another company finds no row here and is refused like an unknown code. A price with
  // an empty description is refused too, because the description is what proves that the row
  // exists.
  if (descricao.IsNull() || descricao.AsString().empty()) {
    ui::MessageDlg("Código preço frete inválido!", ui::mtError, ui::mbOK);
    edtPreco->SetFocus();
    // Abort leaves the handler at once, so the description, type and value of the previous price
    // are not overwritten by a refused code.
    ui::Abort();
  }
  edtDescricaoPreco->SetText(descricao.AsString());
  // The id alone is enough from here on, since the check above has already tied it to the company.
  edtTipoPreco->SetText(BuscaCampo("TALVO_PEC.PRECO_FRETE",
                                   "DECODE(TIPO_FRETE,1,'CARNE',2,'FARINHA',3,'SEBO')", "ID_PRECO_FRETE", db::Value(id))
                            .AsString());
  // Loaded on each exit from the price field, so it also replaces a value typed by hand before.
  edtValorTonelada->SetValue(BuscaCampo("TALVO_PEC.PRECO_FRETE", "VALOR_FRETE", "ID_PRECO_FRETE", db::Value(id)).AsFloat());
}

// Lists just the prices of the company edtPrecoExit checks against, so a price chosen here passes
// its company condition.
void TF_GerarFrete::b_precoClick(ui::Component*) {
  edtPreco->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #6631*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\","
      " DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" FROM TALVO_PEC.PRECO_FRETE"
      " WHERE CODIGO_EMPRESA = " + db::FormatFloat("0", Empresa()) + " ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE",
      1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  edtPreco->SetText(v.AsString());
  edtPrecoExit(edtPreco);
}

// Serves the manual and the automatic cargo nature fields, which differ only in the pair of
// controls passed in. Code 0 clears the description without a query.
void TF_GerarFrete::MostraNatureza(ui::Edit* codigo, ui::Edit* descricao) {
  const double id = Codigo(codigo, "Natureza Carga");
  descricao->SetText(id == 0 ? std::string()
                             : BuscaCampo("TALVO_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", db::Value(id))
                                   .AsString());
}

void TF_GerarFrete::EscolheNatureza(ui::Edit* codigo, ui::Edit* descricao) {
  codigo->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #6631*/ ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM TALVO_PEC.NATUREZA_CARGA"
      " WHERE NVL(SITUACAO, 'A') <> 'I' ORDER BY ID_NATUREZA_CARGA",
      1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  codigo->SetText(v.AsString());
  MostraNatureza(codigo, descricao);
}

void TF_GerarFrete::edtNaturezaExit(ui::Component*) { MostraNatureza(edtNatureza, edtDescricaoNatureza); }
void TF_GerarFrete::b_naturezaClick(ui::Component*) { EscolheNatureza(edtNatureza, edtDescricaoNatureza); }
void TF_GerarFrete::edtNaturezaAutoExit(ui::Component*) { MostraNatureza(edtNaturezaAuto, edtDescricaoNaturezaAuto); }
void TF_GerarFrete::b_naturezaAutoClick(ui::Component*) {
  EscolheNatureza(edtNaturezaAuto, edtDescricaoNaturezaAuto);
}

// Loads the carrier's name and remembers in aceita_obs_subcontrato whether it accepts the
// transport observation.
void TF_GerarFrete::edtTransportadoraExit(ui::Component*) {
  const std::string t = Apara(edtTransportadora->Text());
  // Empty and "0" both mean no carrier. The flag is cleared with the name, so a previous carrier's
  // permission does not remain.
  if (t.empty() || t == "0") {
    edtNomeTransportadora->SetText("");
    aceita_obs_subcontrato = 0;
    return;
  }
  double codigo = 0;
  // Text that is no number is refused before the query is touched, and the focus returns to the
  // field.
  if (!db::TryStrToFloat(t, codigo)) {
    ui::MessageDlg("Transportadora inválida!", ui::mtWarning, ui::mbOK);
    edtTransportadora->SetFocus();
    ui::Abort();
  }
  Q_Transportadora.Close();
  Q_Transportadora.ParamByName("sequencial_transportadora").SetAsFloat(codigo);
  Q_Transportadora.Open();
  if (!Q_Transportadora.IsEmpty()) {
    edtNomeTransportadora->SetText(Q_Transportadora.FieldByName("RAZAO_SOCIAL").AsString());
    aceita_obs_subcontrato = static_cast<int>(Q_Transportadora.FieldByName("ACEITA_OBS_SUBCONTRATO").AsInteger());
  }
}

// Lists just the carriers that accept the subcontract observation, while a typed code may be of a
// carrier that does not; that is why b_obs_transporteClick still checks the flag.
void TF_GerarFrete::b_transportadoraClick(ui::Component*) {
  edtTransportadora->SetFocus();
  const db::Value v = PesquisaPorPalavra(
      GetApplication(),
      "SELECT /*PRG #6631*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\""
      " FROM TALVO_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE UPPER(:WordSearch)"
      " AND ACEITA_OBS_SUBCONTRATO = 1 ORDER BY RAZAO_SOCIAL",
      2);
  if (v.IsNull()) return;
  edtTransportadora->SetText(v.AsString());
  edtTransportadoraExit(edtTransportadora);
}

// Puts the company's standard observation in place of the whole memo text, unlike the transport
// observation, which is added to the end. A missing parameter row and an empty text get the same
// message and leave the memo alone.
void TF_GerarFrete::b_obs_padraoClick(ui::Component*) {
  Q_Observacao_CTRC.Close();
  Q_Observacao_CTRC.ParamByName("codigo_empresa").SetAsFloat(Empresa());
  Q_Observacao_CTRC.Open();
  const std::string obs = Q_Observacao_CTRC.IsEmpty() ? std::string() : Q_Observacao_CTRC.Fields(0).AsString();
  if (obs.empty()) {
    ui::MessageDlg("Observação não cadastrada", ui::mtError, ui::mbOK);
    return;
  }
  mmObservacao->SetText(obs);
}

// Adds the subcontract sentence, built from the carrier's name and the vehicle of the load.
void TF_GerarFrete::b_obs_transporteClick(ui::Component*) {
  const std::string t = Apara(edtTransportadora->Text());
  // Tested before the flag, because the flag is also 0 when there is no carrier; in the other
  // order the user would get the wrong message.
  if (t.empty() || t == "0") {
    ui::MessageDlg("Informe a Transportadora!", ui::mtWarning, ui::mbOK);
    edtTransportadora->SetFocus();
    return;
  }
  // The flag is the one edtTransportadoraExit set when the carrier was last loaded.
  if (aceita_obs_subcontrato == 0) {
    ui::MessageDlg("Observação não permitida para esta Transportadora! ", ui::mtInformation, ui::mbOK);
    edtTransportadora->SetFocus();
    return;
  }
  Q_Observacao.Close();
  Q_Observacao.ParamByName("sequencial_romaneio").SetAsFloat(Romaneio());
  Q_Observacao.Open();
  mmObservacao->SetText(mmObservacao->Text() + "TRANSPORTE SUBCONTRATADO COM " + edtNomeTransportadora->Text() +
                        ", PROPRIETARIA DO VEICULO MARCA " + Q_Observacao.FieldByName("MARCA_VEICULO").AsString() +
                        ", PLACA " + Q_Observacao.FieldByName("PLACA_VEICULO").AsString() + ", UF " +
                        Q_Observacao.FieldByName("UF_PLACA").AsString());
}

// Does not rely on the exit handlers having run: the codes are parsed again here, and a bad one
// stops the click before the note list or the database is changed.
void TF_GerarFrete::SpeedButton1Click(ui::Component*) {
  // Every value is read before anything is written: a carrier that is no number stops here.
  double transportadora = 0;
  const std::string t = Apara(edtTransportadora->Text());
  if (!t.empty() && !db::TryStrToFloat(t, transportadora)) {
    ui::MessageDlg("Transportadora inválida!", ui::mtWarning, ui::mbOK);
    edtTransportadora->SetFocus();
    ui::Abort();
  }
  const double remetente = Codigo(edtRemetente, "Entidade");
  // The price belongs to the manual group. In automatic mode it is hidden, so 0 is sent and its
  // text is not even parsed.
  const double preco = calcula_frete_automatico != 0 ? 0 : Codigo(edtPreco, "Preço Frete");
  // Each mode has its own nature field, and just the one of the visible group is read.
  const double natureza = calcula_frete_automatico != 0 ? Codigo(edtNaturezaAuto, "Natureza Carga")
                                                        : Codigo(edtNatureza, "Natureza Carga");

  // The procedure has no parameter for the notes; they are registered under key 1, apart from the
  // orders that FormShow keeps under key 0. Clearing first keeps notes of an earlier click out of
  // this one.
  LimpaClausulaIn(1);
  for (const db::Bookmark& b : origem.marcadas) {
    db::Query& notas = *origem.notas;
    notas.GotoBookmark(b);
    InsereClausulaIn(1, TVariant::Float(notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()));
  }
  db::Query q(&Banco());
  // The commit is in the same block as the call: if the procedure raises an error, the block ends
  // before reaching COMMIT.
  q.SQL().SetLines({"BEGIN                                                       ",
                    "  talvo_pec.pkg_frete_ctrc.gerar_frete(:sequencial_romaneio, :id_entidade_remetente,",
                    "    :id_preco_frete, :id_natureza_carga, :quem_paga, :observacao, :sequencial_transportadora,",
                    "    :considerar_peso, :valor_frete, :peso_nota, :tipo_frete);",
                    "  COMMIT;                                                     ",
                    "end;                                                          "});
  q.ParamByName("sequencial_romaneio").SetAsFloat(Romaneio());
  q.ParamByName("id_entidade_remetente").SetAsFloat(remetente);
  q.ParamByName("id_preco_frete").SetAsFloat(preco);
  q.ParamByName("id_natureza_carga").SetAsFloat(natureza);
  q.ParamByName("quem_paga").SetAsInteger(rgQuemPaga->ItemIndex());
  q.ParamByName("observacao").SetAsString(mmObservacao->Text());
  q.ParamByName("sequencial_transportadora").SetAsFloat(transportadora);
  q.ParamByName("considerar_peso").SetAsFloat(edtConsiderarPeso->Value());
  // Carries the value per ton in manual mode and the total freight of the orders in automatic
  // mode.
  q.ParamByName("valor_frete").SetAsFloat(edtValorTonelada->Value());
  q.ParamByName("peso_nota").SetAsFloat(edtPesoNotas->Value());
  // Turns the index into the type code: "Sebo" has index 2 and goes as 3. Manual mode sends a
  // fixed 1, as its type is shown from the price chosen.
  q.ParamByName("tipo_frete").SetAsInteger(calcula_frete_automatico != 0 ? rgTipoFrete->ItemIndex() + 1 : 1);
  q.ExecSQL();

  // Reached only when the generation raised no exception; otherwise this form stays open with its
  // entries.
  F_Fretes_CTRC = GetApplication()->CreateForm<TF_Fretes_CTRC>();
  // Frees the list form when the method is left, also if ShowModal throws, and resets the global
  // pointer so that it does not point to a destroyed form. On the normal path it runs after Close
  // below.
  struct Libera {
    ~Libera() {
      ui::Free(F_Fretes_CTRC);
      F_Fretes_CTRC = nullptr;
    }
  } libera;
  F_Fretes_CTRC->ShowModal();
  Close();
}
