/*
 * Builds and drives the dialog in which one cost-distribution row of a purchase-invoice item is
 * edited: asset, cost object, account, value and, where they apply, fuel or work-order data. The
 * row belongs to the item form's Q_Objeto_Custo_Empenho, so the edits here are bound to that
 * form's data sources and write straight into it. Showing the form reads the plan setting and the
 * invoice category, which later decide the SQL and the visible groups. Leaving a code edit checks
 * the code against the database and fills in its description; a refused code usually gives a
 * warning and an abort. The search buttons put the chosen code into the row and then call the same
 * exit handler, so typed and picked codes pass one check.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include <QColor>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

// Shared pointer to the form; the destructor resets it, so it doesn't dangle after the form it
// points to is destroyed.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;
using T = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

// Statements prepared directly use the data module's connection, the same database the three
// queries of the form are set to.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// The inputs' company: the invoice's, or one whose branch it is.
const char* const kEmpresaOuMatriz =
    " (%s = :empresa OR %s IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))";

// Puts the column name in both %s places: with CC.CODIGO_EMPRESA the text becomes
// (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN (...)). The text starts with a blank, so
// it can follow AND directly. Each search restarts at the beginning, so a column text that itself
// held %s would keep the loop running forever.
std::string Empresa(const std::string& coluna) {
  std::string s = kEmpresaOuMatriz;
  for (size_t p; (p = s.find("%s")) != std::string::npos;) s.replace(p, 2, coluna);
  return s;
}

// Only shows the message; a caller that must stop calls ui::Abort itself afterwards.
void Aviso(const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) { ui::MessageDlg(texto, tipo, ui::mbOK); }

}  // namespace

// Creates the controls, the queries, the events and the bindings, in that order, because events
// and bindings need the controls to exist. The form keeps only a pointer to the item form and
// binds to its data sources, so the item form has to outlive this one.
T::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Item_Novo* item)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"), Item(item) {
  SetCaption("Detalhes da Distribuição Financeira");
  SetClientSize(560, 276);
  auto* painel = new ui::Panel(this, "Panel1", this);
  painel->SetAlign(ui::Align::Client);
  // The three small builders hand the new control back through a reference to the pointer. Labels
  // that no later code touches all go through the local l; those that FormShowCusto moves or hides
  // get a member.
  const auto rotulo = [this](ui::Label*& l, const char* nome, const char* texto, ui::Control* pai, int x, int y) {
    l = new ui::Label(this, nome, pai->Widget());
    l->SetCaption(texto);
    l->SetBounds(x, y, 110, 16);
  };
  const auto edit = [this](ui::DBEdit*& e, const char* nome, ui::Control* pai, int x, int y, int w) {
    e = new ui::DBEdit(this, nome, pai->Widget());
    e->SetBounds(x, y, w, 22);
  };
  const auto botao = [this](ui::SpeedButton*& b, const char* nome, ui::Control* pai, int x, int y) {
    b = new ui::SpeedButton(this, nome, pai->Widget());
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 22);
  };
  ui::Label* l = nullptr;
  rotulo(lblDistribuido, "lblDistribuido", "Distribuído R$ ", painel, 8, 10);
  edit(edtDistribuido, "edtDistribuido", painel, 110, 6, 110);
  rotulo(l, "lblADistribuir", "A Distribuir R$ ", painel, 240, 10);
  edit(edtADistribuir, "edtADistribuir", painel, 340, 6, 110);
  // Both totals come from the item form's total query and are refreshed by AbreTotalCusto, so they
  // aren't typed here.
  edtDistribuido->SetReadOnly(true);
  edtADistribuir->SetReadOnly(true);
  GroupBox1 = new ui::GroupBox(this, "GroupBox1", painel->Widget());
  GroupBox1->SetCaption("Destino");
  GroupBox1->SetBounds(8, 36, 544, 110);
  rotulo(lblBem, "lblBem", "Bem", GroupBox1, 8, 24);
  edit(DBEdit4, "DBEdit4", GroupBox1, 110, 20, 80);
  botao(b_equipamento, "b_equipamento", GroupBox1, 192, 20);
  edit(DBEdit_DescricaoBem, "DBEdit_DescricaoBem", GroupBox1, 218, 20, 318);
  rotulo(lblObjetoCusto, "lblObjetoCusto", "Objeto Custo", GroupBox1, 8, 52);
  edit(DBEdit1, "DBEdit1", GroupBox1, 110, 48, 80);
  botao(b_objeto_custo, "b_objeto_custo", GroupBox1, 192, 48);
  edit(DBEdit_DescricaoObjeto, "DBEdit_DescricaoObjeto", GroupBox1, 218, 48, 318);
  rotulo(lblConta, "lblConta", "Conta Contábil", GroupBox1, 8, 80);
  edit(DBEdit2, "DBEdit2", GroupBox1, 110, 76, 80);
  botao(b_empenho, "b_empenho", GroupBox1, 192, 76);
  edit(DBEdit_DescricaoEmpenho, "DBEdit_DescricaoEmpenho", GroupBox1, 218, 76, 318);
  // The descriptions are filled by the exit handlers from the codes beside them, so typing in them
  // is blocked.
  for (ui::DBEdit* d : {DBEdit_DescricaoBem, DBEdit_DescricaoObjeto, DBEdit_DescricaoEmpenho}) d->SetReadOnly(true);
  rotulo(l, "lblValor", "Valor", painel, 8, 156);
  edit(DBEdit3, "DBEdit3", painel, 110, 152, 110);
  // This group and the two work-order groups below are created in the same rectangle, at 8, 180;
  // FormShowCusto sets which are visible and the form's height.
  gpbFrotas = new ui::GroupBox(this, "gpbFrotas", painel->Widget());
  gpbFrotas->SetCaption("Frotas");
  gpbFrotas->SetBounds(8, 180, 544, 56);
  rotulo(l, "lblQuantidadeComb", "Quantidade", gpbFrotas, 8, 24);
  edit(edtQuantidadeComb, "edtQuantidadeComb", gpbFrotas, 110, 20, 100);
  rotulo(l, "lblKMAtual", "KM Atual", gpbFrotas, 240, 24);
  edit(edtKMAtual, "edtKMAtual", gpbFrotas, 320, 20, 100);
  grpManutencaoIndustrial = new ui::GroupBox(this, "grpManutencaoIndustrial", painel->Widget());
  grpManutencaoIndustrial->SetCaption("Manutenção Industrial");
  grpManutencaoIndustrial->SetBounds(8, 180, 544, 56);
  rotulo(l, "lblQTOS", "Quantidade", grpManutencaoIndustrial, 8, 24);
  edit(DBEditQTOS, "DBEditQTOS", grpManutencaoIndustrial, 110, 20, 90);
  rotulo(l, "lblNROS", "Ordem Serviço", grpManutencaoIndustrial, 220, 24);
  edit(DBEditNROS, "DBEditNROS", grpManutencaoIndustrial, 320, 20, 90);
  botao(b_pesquisaOrdemServicoFrotas, "b_pesquisaOrdemServicoFrotas", grpManutencaoIndustrial, 412, 20);
  gpOrdemServicoFrotas = new ui::GroupBox(this, "gpOrdemServicoFrotas", painel->Widget());
  gpOrdemServicoFrotas->SetCaption("Ordem de Serviço Frotas");
  gpOrdemServicoFrotas->SetBounds(8, 180, 544, 56);
  rotulo(l, "lblQTOSFrotas", "Quantidade", gpOrdemServicoFrotas, 8, 24);
  edit(DBEdit5, "DBEdit5", gpOrdemServicoFrotas, 110, 20, 90);
  rotulo(l, "lblNROSFrotas", "Ordem Serviço", gpOrdemServicoFrotas, 220, 24);
  edit(DBEdit6, "DBEdit6", gpOrdemServicoFrotas, 320, 20, 90);
  botao(b_OrdemServicoFrotas, "b_OrdemServicoFrotas", gpOrdemServicoFrotas, 412, 20);

  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_INFORMAR_EQUIPAMENTO, &Q_ObjCusto, &Q_ContaContabil}) q->SetDatabase(base);
  // Reads, through the invoice, what its category demands: whether an asset is informed, and
  // whether direct application needs a work order and of which type. NVL turns an unset flag into
  // 0, so the tests for 1 read it as no.
  Q_INFORMAR_EQUIPAMENTO.SQL().SetText(
      "SELECT /*PRG# 5049*/ NVL(C.INFORMAR_EQUIPAMENTO_ITEM, 0) INFORMAR_EQUIPAMENTO,"
      "       NVL(C.EXIGE_OS_MNT_APLICACAO_DIRETA, 0) EXIGE_OS_MNT_APLICACAO_DIRETA, C.TIPO_OS_APLICACAO_DIRETA"
      "  FROM TALVO_MAT.NOTA_ENTRADA N"
      "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
  Q_ObjCusto.SQL().SetText("SELECT /*PRG# 5049*/ CODIGO_OBJETO_CUSTO FROM TALVO_FIS.BEM WHERE ID_BEM = :ID_BEM");
  // Finds the account whose CONTA equals the code written as text. POSSUI_OBJETO_CUSTO is a count,
  // not a flag, and CODIGO_OBJETO_CUSTO is filled only when that count is exactly 1. An account
  // linked to cost objects 10 and 20 gives count 2 and a null code, though DESCRICAO still
  // describes object 10; verifica_conta_contabil therefore uses the description only in the
  // single-object case.
  Q_ContaContabil.SQL().SetText(
      "SELECT /*PRG# 5049*/ P.CODIGO_EMPENHO, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
      "       (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
      "       CASE WHEN (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) = 1"
      "            THEN (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,"
      "       CC.CODIGO_CONTA_CONTABIL, CC.CONTA,"
      "       (SELECT O.DESCRICAO FROM TALVO_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO ="
      "          (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "            WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)) DESCRICAO"
      "  FROM TALVO_GER.EMPENHO P"
      "  JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(P.CODIGO_EMPENHO)"
      " WHERE P.CODIGO_EMPENHO = :codigo_empenho AND" +
      Empresa("CC.CODIGO_EMPRESA"));

  FirstTabField = DBEdit3;
  OnShow = ui::Handler(this, &T::FormShowCusto);
  // Takes the place of a plain insert: the balance is tested first and the inherited B_NovoClick
  // runs only if something may still be distributed.
  B_Novo->OnClick = ui::Handler(this, &T::B_NovoClickCusto);
  DBEdit2->OnExit = ui::Handler(this, &T::DBEdit2Exit);
  DBEdit1->OnExit = ui::Handler(this, &T::DBEdit1Exit);
  DBEdit4->OnExit = ui::Handler(this, &T::DBEdit4Exit);
  DBEditNROS->OnExit = ui::Handler(this, &T::DBEditNROSExit);
  DBEdit6->OnExit = ui::Handler(this, &T::DBEdit6Exit);
  b_empenho->OnClick = ui::Handler(this, &T::b_empenhoClick);
  b_objeto_custo->OnClick = ui::Handler(this, &T::b_objeto_custoClick);
  b_equipamento->OnClick = ui::Handler(this, &T::b_equipamentoClick);
  b_pesquisaOrdemServicoFrotas->OnClick = ui::Handler(this, &T::b_pesquisaOrdemServicoFrotasClick);
  b_OrdemServicoFrotas->OnClick = ui::Handler(this, &T::b_OrdemServicoFrotasClick);
  // Pairs each code edit with its search button for F3. The cost object alone respects the
  // button's state, because verifica_conta_contabil may switch that button off while DBEdit1 stays
  // merely read-only and can still receive the key.
  const struct {
    ui::DBEdit* e;
    ui::SpeedButton* b;
    bool soHabilitado;
  } f3[] = {{DBEdit2, b_empenho, false}, {DBEdit1, b_objeto_custo, true}, {DBEdit4, b_equipamento, false},
            {DBEditNROS, b_pesquisaOrdemServicoFrotas, false}, {DBEdit6, b_OrdemServicoFrotas, false}};
  // The button and the flag are captured by value, since the table is local to the constructor and
  // is gone by the time a key arrives.
  for (const auto& k : f3)
    k.e->OnKeyDown = [b = k.b, so = k.soHabilitado](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && (!so || b->Enabled())) b->Click();
    };
  // Leaving the value or a quantity brings the totals up to date.
  for (ui::DBEdit* e : {DBEdit3, edtQuantidadeComb, edtKMAtual, DBEditQTOS, DBEdit5})
    e->OnExit = [this](ui::Component*) {
      // AbreTotalCusto is skipped while the value edit can't take the focus.
      if (DBEdit3->CanFocus()) Item->AbreTotalCusto();
    };

  DBEdit2->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "CODIGO_EMPENHO"));
  DBEdit_DescricaoEmpenho->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "DESCRICAO_EMPENHO"));
  DBEdit1->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "CODIGO_OBJETO_CUSTO"));
  DBEdit_DescricaoObjeto->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "DESCRICAO_OBJETO_CUSTO"));
  DBEdit4->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "CODIGO_BEM"));
  DBEdit_DescricaoBem->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "DESCRICAO_BEM"));
  DBEdit3->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "VALOR"));
  edtQuantidadeComb->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "QUANTIDADE_COMBUSTIVEL"));
  edtKMAtual->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "KM_ATUAL"));
  DBEditQTOS->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "QUANTIDADE_OS_MANUTENCAO"));
  DBEditNROS->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "NUM_OS_MANUTENCAO_INDUSTRIAL"));
  // The same quantity field as DBEditQTOS. The two can share it because the category's order type
  // shows either the industrial group or the fleet group, not both.
  DBEdit5->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "QUANTIDADE_OS_MANUTENCAO"));
  DBEdit6->SetField(ui::BindField(&item->DS_Objeto_Custo_Empenho, "NUM_OS_FROTAS"));
  edtDistribuido->SetField(ui::BindField(&item->DS_Total_Custo, "VALOR_DISTRIBUIDO"));
  edtADistribuir->SetField(ui::BindField(&item->DS_Total_Custo, "A_DISTRIBUIR"));
}

// Clears the shared pointer only if it still points to this instance, so destroying another
// instance leaves a newer form reachable.
T::~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() {
  if (F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo == this) F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;
}

// Returns the item form's own dataset, not a copy, so a field set here is set in that form's
// current row at once.
db::DataSet& T::Linha() const { return Item->Q_Objeto_Custo_Empenho; }

// Puts the row into edit mode unless it is already being edited or inserted. Handlers call it
// before writing fields, and a row being inserted stays an insert.
void T::Edita() {
  db::DataSet& l = Linha();
  if (l.State() != db::DataSetState::Edit && l.State() != db::DataSetState::Insert) l.Edit();
}

// Switches the asset, account, cost object, value and fuel edits, with the three search buttons,
// between editable and view-only, and restores the colours when given false. It enables the
// cost-object button without looking at the account, so that rule has to be applied again after an
// unlock.
void T::Trava(bool travado) {
  for (ui::SpeedButton* b : {b_empenho, b_objeto_custo, b_equipamento}) b->SetEnabled(!travado);
  for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, edtQuantidadeComb, edtKMAtual}) {
    e->SetEnabled(!travado);
    e->SetColor(travado ? QColor(240, 240, 240) : QColor(Qt::white));
    e->SetFontColor(travado ? QColor(Qt::darkBlue) : QColor(Qt::black));
    e->SetFontBold(travado);
  }
}

// Prepares the dialog for the current row. The order matters: the plan setting must be known
// before any account check, the category query must stay open until its flags and order type are
// read, and the closing account check must follow the lock and unlock steps.
void T::FormShowCusto(ui::Component* sender) {
  // Read again at each showing. The value 1 selects the unified chart of accounts in SqlConta,
  // SqlObjeto and the exit handlers; any other value takes the path through the user's cost
  // objects.
  plano_contas_unificado = static_cast<int>(Num(LeConfiguracao("plano_contas_unificado")));
  FirstTabField = DBEdit3;
  TF_DetailGrid2::FormShow(sender);
  Item->AbreTotalCusto();
  db::DataSet& l = Linha();
  Q_INFORMAR_EQUIPAMENTO.Close();
  // The invoice key comes from the row itself, so a new row must already carry it when the dialog
  // opens.
  Q_INFORMAR_EQUIPAMENTO.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(&l, "SEQUENCIAL_NOTA_ENTRADA"));
  Q_INFORMAR_EQUIPAMENTO.Open();
  const bool equipamento = Num(&Q_INFORMAR_EQUIPAMENTO, "INFORMAR_EQUIPAMENTO") == 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{lblBem, DBEdit4, b_equipamento, DBEdit_DescricaoBem})
    c->SetVisible(equipamento);
  // Without the asset the cost object is the first row of "Destino".
  const int linha0 = equipamento ? 48 : 20;
  // With the asset shown, linha0 is 48, leaving the cost object at 48 and the account at 76 as
  // they were built. Without it linha0 is 20, so they move up to 20 and 48 and the box shrinks
  // from 110 to 80.
  lblObjetoCusto->SetTop(linha0 + 4);
  DBEdit1->SetTop(linha0);
  b_objeto_custo->SetTop(linha0);
  DBEdit_DescricaoObjeto->SetTop(linha0);
  lblConta->SetTop(linha0 + 32);
  DBEdit2->SetTop(linha0 + 28);
  b_empenho->SetTop(linha0 + 28);
  DBEdit_DescricaoEmpenho->SetTop(linha0 + 28);
  GroupBox1->SetHeight(equipamento ? 110 : 80);
  // Limited to a row already in edit mode, because verifica_conta_contabil calls Edita and would
  // otherwise pull a row that is only being looked at into editing.
  if (l.State() == db::DataSetState::Edit && plano_contas_unificado == 1) verifica_conta_contabil(Valor(&l, "CODIGO_EMPENHO"));
  // The fuel group needs both conditions: a material of the fuel family and a category that
  // informs the asset.
  const bool frotas = Item->MaterialFamiliaCombustivel() && equipamento;
  gpbFrotas->SetVisible(frotas);
  int altura = frotas ? 352 : 276;
  Trava(false);
  grpManutencaoIndustrial->SetVisible(false);
  gpOrdemServicoFrotas->SetVisible(false);
  // The category decides whether a work order is wanted at all, then M or F picks the industrial
  // or the fleet group. Both groups are hidden just before, so nothing remains visible from an
  // earlier showing with another category.
  if (Num(&Q_INFORMAR_EQUIPAMENTO, "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1) {
    const std::string tipo = Texto(&Q_INFORMAR_EQUIPAMENTO, "TIPO_OS_APLICACAO_DIRETA");
    if (tipo == "M") {
      grpManutencaoIndustrial->SetVisible(true);
      altura += grpManutencaoIndustrial->Height();
      // Only a new row gets a suggestion: the item's converted quantity and the first order the
      // query returns. An existing row keeps what was saved. Edita isn't needed, as the row is
      // already in insert mode.
      if (l.State() == db::DataSetState::Insert) {
        Item->AbreOrdensServicoIndustrial(0);
        if (!Item->Q_VerificaOrdemServicoIndustrial.IsEmpty()) {
          Item->Q_VerificaOrdemServicoIndustrial.First();
          l.FieldByName("QUANTIDADE_OS_MANUTENCAO").SetValue(Valor(Item->MainTable, "QUANTIDADE_CONVERSAO"));
          l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")
              .SetValue(Valor(&Item->Q_VerificaOrdemServicoIndustrial, "SEQUENCIAL_ORDEM_SERVICO"));
          // Assigning the field by code doesn't mean leaving the edit, so the handler is called
          // here to fetch the order's description.
          DBEditNROSExit(DBEditNROS);
        }
      }
    } else if (tipo == "F") {
      gpOrdemServicoFrotas->SetVisible(true);
      altura += gpOrdemServicoFrotas->Height();
    }
  }
  // With no extra group the height is 276 - 40 = 236; with fuel it is 352 - 40 = 312; a work-order
  // group 56 high, without fuel, gives 276 + 56 - 40 = 292.
  SetClientSize(ClientWidth(), altura - 40);
  Q_INFORMAR_EQUIPAMENTO.Close();
  // A line taken from a trip expense is only viewed.
  if (Item->Q_Viagem_Despesa.Active() && !Item->Q_Viagem_Despesa.IsEmpty() && l.State() != db::DataSetState::Insert)
    Trava(true);
  // Checks the account the row already has. With the unified plan this also applies the account's
  // cost-object rule again, which Trava(false) had overridden by enabling the search button.
  DBEdit2Exit(DBEdit2);
}

// Lets the account decide the cost object: fixed by the account, chosen by the user, or not used.
// It always puts the row in edit mode and may overwrite or clear the cost object, so callers must
// read that field again afterwards. Q_ContaContabil is left open on purpose: DBEdit1Exit and
// b_objeto_custoClick take the account key and the object count from it.
void T::verifica_conta_contabil(const db::Value& conta) {
  Q_ContaContabil.Close();
  Q_ContaContabil.ParamByName("codigo_empenho").SetValue(conta);
  Q_ContaContabil.ParamByName("empresa").SetValue(Valor(Item->Nota(), "CODIGO_EMPRESA"));
  Q_ContaContabil.Open();
  Edita();
  db::DataSet& l = Linha();
  // The account uses cost centres and has exactly one linked object, so there is nothing to
  // choose: the object is written into the row and the edit is locked.
  if (Num(&Q_ContaContabil, "POSSUI_CENTRO_CUSTO") == 1 && Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO") == 1) {
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Valor(&Q_ContaContabil, "CODIGO_OBJETO_CUSTO"));
    l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Valor(&Q_ContaContabil, "DESCRICAO"));
    b_objeto_custo->SetEnabled(false);
    DBEdit1->SetReadOnly(true);
  } else if (Num(&Q_ContaContabil, "POSSUI_CENTRO_CUSTO") != 0) {
    // The account uses cost centres but has no linked object, or several; with 3 linked, for
    // example, the user picks and SqlObjeto narrows the list to those 3.
    b_objeto_custo->SetEnabled(true);
    DBEdit1->SetReadOnly(false);
  } else {
    // Without cost centres the row may not keep a cost object, so a code left from a previously
    // chosen account is removed.
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(db::Value());
    l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(db::Value());
    b_objeto_custo->SetEnabled(false);
    DBEdit1->SetReadOnly(true);
  }
}

// Returns an extra condition that starts with AND, or an empty text when the invoice isn't of a
// referenced kind, so it can be appended to any WHERE already begun. The conta argument is pasted
// in as SQL, which is why SqlConta passes fixed column names and not typed text. The result may
// bring in :nota, :material and :empresa, which the caller has to bind.
std::string T::Restricao(const std::string& conta, bool empresaOuFilial) const {
  const int referenciada =
      static_cast<int>(Num(Item->Cabecalho ? &Item->Cabecalho->Q_VerificaNotasReferenciadas : nullptr, "REFERENCIADA"));
  // Kind 1 accepts only accounts already used in the cost rows of the invoices related to this
  // one.
  if (referenciada == 1)
    return " AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_CUSTO NC, TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS ND"
           "              WHERE ND.SEQUENCIAL_NOTA_ENTRADA = :nota AND ND.NOTA_ENTRADA_RELACIONADA = NC.SEQUENCIAL_NOTA_ENTRADA"
           "                AND NC.CODIGO_CONTA_CONTABIL = " +
           conta + ")";
  // Kind 2 accepts only the stock-expense account configured for the material's family and group,
  // and the material must be on this invoice. A search also takes a configuration of the company's
  // parent; the check of a typed code takes the invoice's company alone.
  if (referenciada == 2)
    return " AND EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_ENTRADA IE, TALVO_MAT.MATERIAL MT, TALVO_MAT.GRUPO_CONTA_CONTABIL GC"
           "              WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :nota AND IE.CODIGO_MATERIAL = :material"
           "                AND MT.CODIGO_MATERIAL = IE.CODIGO_MATERIAL AND GC.CODIGO_FAMILIA = MT.CODIGO_FAMILIA"
           "                AND GC.CODIGO_GRUPO = MT.CODIGO_GRUPO AND GC.CONTA_DESPESA_ESTOQUE = " +
           conta + " AND " + (empresaOuFilial ? Empresa("GC.CODIGO_EMPRESA") : std::string(" GC.CODIGO_EMPRESA = :empresa")) +
           ")";
  return {};
}

// Builds the account statement for two uses: checking one code, or feeding the search screen. A
// ticked direct application comes first, then the unified plan, then the user's cost objects. The
// variants return the description first and the code second, which b_empenhoClick relies on when
// it asks for column 2. A search holds :wordsearch where a check holds :empenho.
std::string T::SqlConta(bool pesquisa) const {
  const std::string codigo = pesquisa ? " UPPER(P.DESCRICAO) LIKE :wordsearch" : " P.CODIGO_EMPENHO = :empenho";
  if (Item->cbTipoAplicacao->Checked()) {
    // Direct application: the accounts the material's group allows.
    const std::string grupoTipo =
        pesquisa ? " AND EXISTS (SELECT 1 FROM TALVO_GER.GRUPO_EMPENHO GE WHERE GE.CODIGO_GRUPO_EMPENHO ="
                   " P.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I'))"
                 : "";
    // Only the search is limited to account groups of type D or I; a typed code isn't tested for
    // it in this variant.
    const std::string r = Restricao("P.CODIGO_CONTA_CONTABIL", pesquisa) + grupoTipo;
    // Ends with the code or description filter, so each arm of the union can go on with its own
    // AND.
    const std::string base = "SELECT /*PRG# 5049*/ DISTINCT P.DESCRICAO, P.CODIGO_EMPENHO FROM TALVO_GER.EMPENHO P,"
                             " TALVO_MAT.MATERIAL M, TALVO_MAT.GRUPO G WHERE M.CODIGO_MATERIAL = :codigo_material"
                             "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
                             "   AND P.ATIVO = 1 AND" +
                             codigo;
    // The arms cover three settings of the material's group: it names one account itself, it names
    // none and lists them in GRUPO_OBJETO_EMPENHO, or it permits all consumption accounts. The
    // flag and the null test keep the arms apart for a given group. The restriction r must be
    // repeated in each arm, as a condition after the last one would filter that arm only.
    const std::string uniao =
        base + " AND G.CODIGO_EMPENHO = P.CODIGO_EMPENHO AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0" + r +
        " UNION " + base +
        " AND G.CODIGO_EMPENHO IS NULL AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0"
        " AND EXISTS (SELECT 1 FROM TALVO_MAT.GRUPO_OBJETO_EMPENHO GO WHERE GO.CODIGO_FAMILIA = G.CODIGO_FAMILIA"
        "              AND GO.CODIGO_GRUPO = G.CODIGO_GRUPO AND GO.CODIGO_EMPENHO = P.CODIGO_EMPENHO)" +
        r + " UNION " + base + " AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1" + r;
    // The search wraps the union to give its columns readable titles; a check only needs to know
    // whether a row exists.
    return pesquisa ? "SELECT X.DESCRICAO \"Descrição\", X.CODIGO_EMPENHO \"Conta Contábil\" FROM (" + uniao + ") X"
                    : uniao;
  }
  if (plano_contas_unificado == 1)
    return "SELECT /*PRG# 5049*/ P.DESCRICAO \"Descrição\", P.CODIGO_EMPENHO \"Conta Contábil\""
           "  FROM TALVO_GER.EMPENHO P"
           "  JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(P.CODIGO_EMPENHO)"
           "  LEFT JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = CC.CODIGO_GRUPO_EMPENHO"
           " WHERE G.TIPO IN ('D', 'I') AND P.ATIVO = 1 AND P.TIPO_EMPENHO_FINANCEIRO = 1 AND" +
           codigo + " AND" + Empresa("CC.CODIGO_EMPRESA") +
           "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL FI WHERE FI.CODIGO_CONTA_PAI = CC.CODIGO_CONTA_CONTABIL)" +
           Restricao("CC.CODIGO_CONTA_CONTABIL", pesquisa);
  // The user's cost objects reach the accounts linked to them in the company.
  return "SELECT /*PRG# 5049*/ DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_EMPENHO \"Código Empenho\""
         "  FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO O, TALVO_RH.FUNCIONARIO F, TALVO_GER.EMPENHO_CONTA E,"
         "       TALVO_GER.EMPENHO P, TALVO_GER.GRUPO_EMPENHO G"
         " WHERE F.CODIGO_FUNCIONARIO = O.CODIGO_FUNCIONARIO AND F.USERNAME = :usuario"
         "   AND E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND E.CODIGO_EMPRESA = :empresa"
         "   AND P.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND G.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"
         "   AND G.TIPO IN ('D', 'I') AND P.ATIVO = 1 AND P.TIPO_EMPENHO_FINANCEIRO = 1 AND" +
         codigo;
}

namespace {
// Gives the values for every variant of SqlConta, so callers needn't know which one was built. The
// material appears twice because the direct-application statement calls it :codigo_material and
// Restricao calls it :material.
db::Params ParametrosConta(const TF_Nota_Entrada_Detalhe_Item_Novo* item, const db::Value& conta) {
  return {{"empenho", conta},
          {"empresa", Valor(item->Nota(), "CODIGO_EMPRESA")},
          {"nota", Valor(item->Nota(), "SEQUENCIAL_NOTA_ENTRADA")},
          {"material", Valor(item->MainTable, "CODIGO_MATERIAL")},
          {"codigo_material", Valor(item->MainTable, "CODIGO_MATERIAL")},
          {"usuario", db::Value(UsuarioAtual())}};
}
}  // namespace

// Tests the account by the unified plan's rules whatever the current mode. SqlConta reads the mode
// from the member and the checkbox, so both are changed while the text is built and put back
// before the database is touched; an error from the statement therefore can't leave them changed.
// True means at least one row was found.
bool T::ContaUnificadaValida(const db::Value& conta, bool pesquisa) {
  const int antes = plano_contas_unificado;
  const bool direta = Item->cbTipoAplicacao->Checked();
  // Direct application takes precedence in SqlConta, so the box has to be unticked for the unified
  // branch to be reached.
  Item->cbTipoAplicacao->SetChecked(false);
  plano_contas_unificado = 1;
  const std::string sql = SqlConta(pesquisa);
  plano_contas_unificado = antes;
  Item->cbTipoAplicacao->SetChecked(direta);
  auto st = Base().Prepare(sql);
  st.BindAll(ParametrosConta(Item, conta));
  return st.Step();
}

// Checks the account and fills its description. It runs on leaving the edit, after a search and
// while the form is being shown. An empty code or an edit that can't take the focus is left alone,
// so the user can move on without an account.
void T::DBEdit2Exit(ui::Component*) {
  db::DataSet& l = Linha();
  if (!DBEdit2->CanFocus() || Texto(&l, "CODIGO_EMPENHO").empty()) return;
  // Run before the account itself is checked, so the cost object may already have changed even if
  // the account is then refused.
  if (plano_contas_unificado == 1) verifica_conta_contabil(Valor(&l, "CODIGO_EMPENHO"));
  auto st = Base().Prepare(SqlConta(false));
  st.BindAll(ParametrosConta(Item, Valor(&l, "CODIGO_EMPENHO")));
  if (!st.Step()) {
    // The statement reports only that no row came back, not which condition failed, so the message
    // lists the possible causes of the variant that was used.
    if (Item->cbTipoAplicacao->Checked())
      Aviso("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila "
            "deste material! Verifique o cadastro de Conta Contábil!");
    else if (plano_contas_unificado == 1)
      Aviso("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível "
            "para o módulo financeiro! Verifique o cadastro de Conta Contábil!");
    else
      Aviso("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
            "não ser um empenho financeiro! Verifique no cadastro de empenho!");
    if (Visible() && DBEdit2->CanFocus()) DBEdit2->SetFocus();
    // Abort leaves the handler by an exception, so the description below isn't written for a
    // refused account, and a caller such as FormShowCusto stops too.
    ui::Abort();
  }
  Edita();
  l.FieldByName("DESCRICAO_EMPENHO")
      .SetValue(BuscaCampo("TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", Valor(&l, "CODIGO_EMPENHO")));
}

namespace {
// Creates the search form at first use and reuses it for the later searches. Settings of the
// previous search remain in it, so each caller replaces the SQL and sets ResultField and
// WordSearch again.
TF_PesquisaGlobal& Pesquisa(ui::Component* tela) {
  if (!F_PesquisaGlobal) F_PesquisaGlobal = tela->GetApplication()->CreateForm<TF_PesquisaGlobal>();
  return *F_PesquisaGlobal;
}
}  // namespace

void T::b_empenhoClick(ui::Component*) {
  if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
  TF_PesquisaGlobal& p = Pesquisa(this);
  p.Query.Close();
  p.Query.SQL().SetText(SqlConta(true));
  // ParametrosConta carries more names than a given variant uses; FindParam returns null for those
  // not in the text, and they are skipped. :wordsearch isn't among them, so it is left to the
  // search form.
  for (const db::Param& x : ParametrosConta(Item, db::Value()))
    if (db::QueryParam* q = p.Query.Params().FindParam(x.name)) q->SetValue(x.value);
  p.ResultField = 2;
  p.WordSearch = true;
  const db::Value r = p.Open();
  // A null result means nothing was picked; returning before Edita leaves the row and its state as
  // they were.
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("CODIGO_EMPENHO").SetValue(r);
  DBEdit2Exit(DBEdit2);
}

namespace {
// Lists the active cost objects assigned to the current user, narrowed by the account. Outside the
// unified plan the object must be linked to the account in the invoice's company. In the unified
// plan a link is required only when the account has more than one: with count 0 the user's whole
// list is open, with count 3 only those of the 3 that the user also holds.
std::string SqlObjeto(bool unificado, double objetosDaConta, bool pesquisa) {
  std::string s =
      "SELECT /*PRG# 5049*/ O.DESCRICAO \"Descrição\", C.CODIGO_OBJETO_CUSTO \"Código\""
      "  FROM TALVO_GER.OBJETO_CUSTO O, TALVO_GER.OBJETO_CUSTO_FUNCIONARIO C, TALVO_RH.FUNCIONARIO F"
      " WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO"
      "   AND F.USERNAME = :usuario AND O.ATIVO = 1 AND";
  s += pesquisa ? " UPPER(O.DESCRICAO) LIKE :wordsearch" : " C.CODIGO_OBJETO_CUSTO = :objeto_custo";
  if (!unificado)
    s += " AND EXISTS (SELECT 1 FROM TALVO_GER.EMPENHO_CONTA E WHERE E.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO"
         "              AND E.CODIGO_EMPENHO = :empenho AND E.CODIGO_EMPRESA = :empresa)";
  else if (objetosDaConta > 1)
    s += " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_OBJETO_CUSTO ="
         " C.CODIGO_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = :conta_contabil)";
  return s;
}
}  // namespace

// Checks the cost object against the user's list and the account, then fills its description. It
// is called on leaving the edit, after a search, and by DBEdit4Exit when an asset brings its own
// cost object.
void T::DBEdit1Exit(ui::Component*) {
  db::DataSet& l = Linha();
  if (!DBEdit1->CanFocus() || Texto(&l, "CODIGO_OBJETO_CUSTO").empty()) return;
  if (plano_contas_unificado == 1) verifica_conta_contabil(Valor(&l, "CODIGO_EMPENHO"));
  // Tested a second time because verifica_conta_contabil may just have cleared the code, for an
  // account without cost centres; there is then nothing to check.
  if (Texto(&l, "CODIGO_OBJETO_CUSTO").empty()) return;
  auto st = Base().Prepare(SqlObjeto(plano_contas_unificado == 1, Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO"), false));
  st.BindAll({{"usuario", db::Value(UsuarioAtual())},
              {"objeto_custo", Valor(&l, "CODIGO_OBJETO_CUSTO")},
              {"empenho", Valor(&l, "CODIGO_EMPENHO")},
              {"empresa", Valor(Item->Nota(), "CODIGO_EMPRESA")},
              {"conta_contabil", Valor(&Q_ContaContabil, "CODIGO_CONTA_CONTABIL")}});
  if (!st.Step()) {
    Aviso("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!");
    // When the account fixed the cost object its edit is read-only and the user couldn't correct
    // it there, so the focus goes to the asset instead.
    ui::DBEdit* foco = DBEdit1->ReadOnly() ? DBEdit4 : DBEdit1;
    if (Visible() && foco->CanFocus()) foco->SetFocus();
    ui::Abort();
  }
  Edita();
  l.FieldByName("DESCRICAO_OBJETO_CUSTO")
      .SetValue(BuscaCampo("TALVO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", Valor(&l, "CODIGO_OBJETO_CUSTO")));
}

void T::b_objeto_custoClick(ui::Component*) {
  if (!b_objeto_custo->Enabled()) return;
  // Opens Q_ContaContabil for the row's current account; the statement and the :conta_contabil
  // value below are taken from it.
  if (plano_contas_unificado == 1) verifica_conta_contabil(Valor(&Linha(), "CODIGO_EMPENHO"));
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  TF_PesquisaGlobal& p = Pesquisa(this);
  p.Query.Close();
  p.Query.SQL().SetText(SqlObjeto(plano_contas_unificado == 1, Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO"), true));
  const db::Params valores{{"usuario", db::Value(UsuarioAtual())},
                           {"empenho", Valor(&Linha(), "CODIGO_EMPENHO")},
                           {"empresa", Valor(Item->Nota(), "CODIGO_EMPRESA")},
                           {"conta_contabil", Valor(&Q_ContaContabil, "CODIGO_CONTA_CONTABIL")}};
  // The set of parameters depends on the variant: in the unified plan with at most one linked
  // object the text has neither :empenho, :empresa nor :conta_contabil, so only those present are
  // set.
  for (const db::Param& x : valores)
    if (db::QueryParam* q = p.Query.Params().FindParam(x.name)) q->SetValue(x.value);
  p.ResultField = 2;
  p.WordSearch = true;
  const db::Value r = p.Open();
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("CODIGO_OBJETO_CUSTO").SetValue(r);
  DBEdit1Exit(DBEdit1);
}

namespace {
// The assets of the fleet and of the industry, of the company, its branches or its head office's.
const char* const kBensEmpresa =
    " AND (B.CODIGO_EMPRESA = :empresa"
    "      OR B.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA_FILIAL FROM TALVO_FIS.FILIAL WHERE CODIGO_EMPRESA = :empresa)"
    "      OR B.CODIGO_EMPRESA IN (SELECT F2.CODIGO_EMPRESA_FILIAL FROM TALVO_FIS.FILIAL F1, TALVO_FIS.FILIAL F2"
    "                               WHERE F1.CODIGO_EMPRESA_FILIAL = :empresa AND F2.CODIGO_EMPRESA = F1.CODIGO_EMPRESA)"
    "      OR B.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TALVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :empresa))";
}  // namespace

// Finds the asset among fleet equipment and industrial objects of the related companies, fills its
// description and, unless the account dictates the cost object, takes the cost object from the
// asset. A missing or zero code is skipped.
void T::DBEdit4Exit(ui::Component*) {
  db::DataSet& l = Linha();
  if (!DBEdit4->CanFocus() || Num(&l, "CODIGO_BEM") == 0) return;
  // Fleet equipment brings its status, and a null status counts as active. Industrial objects have
  // no status in this statement and report A, so the inactive test below concerns the fleet. Only
  // the first row returned is used.
  auto st = Base().Prepare(std::string("SELECT /*PRG# 5049*/ B.DESCRICAO, NVL(E.ATIVO_INATIVO, 'A'), B.ID_BEM"
                                       "  FROM TALVO_FIS.BEM B JOIN TALVO_FRO.EQUIPAMENTO E ON E.ID_BEM = B.ID_BEM"
                                       " WHERE B.CODIGO_BEM = :bem") +
                           kBensEmpresa +
                           " UNION ALL SELECT B.DESCRICAO, 'A', B.ID_BEM FROM TALVO_FIS.BEM B"
                           "  JOIN TALVO_MAN.OBJETO_INDUSTRIA I ON I.ID_BEM = B.ID_BEM WHERE B.CODIGO_BEM = :bem" +
                           kBensEmpresa);
  st.BindAll({{"bem", Valor(&l, "CODIGO_BEM")}, {"empresa", Valor(Item->Nota(), "CODIGO_EMPRESA")}});
  // Shows the error, returns the focus and aborts. It doesn't return to the caller, which is why
  // the lines after the two tests may read the row without an else.
  const auto para = [this](const char* texto) {
    Aviso(texto, ui::mtError);
    if (Visible() && DBEdit4->CanFocus()) DBEdit4->SetFocus();
    ui::Abort();
  };
  if (!st.Step()) para("ATENÇÃO: O Bem não foi localizado !");
  if (st.Column(1).AsString() != "A") para("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!");
  Edita();
  l.FieldByName("DESCRICAO_BEM").SetValue(st.Column(0));
  Q_ObjCusto.Close();
  Q_ObjCusto.ParamByName("ID_BEM").SetValue(st.Column(2));
  Q_ObjCusto.Open();
  // A read-only cost object was fixed or ruled out by the account, and that wins over the asset.
  // Otherwise the asset's cost object replaces the one in the row, even with null if the asset has
  // none, and DBEdit1Exit then checks it against the user and the account.
  if (!DBEdit1->ReadOnly()) {
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Valor(&Q_ObjCusto, "CODIGO_OBJETO_CUSTO"));
    DBEdit1Exit(DBEdit1);
  }
}

void T::b_equipamentoClick(ui::Component*) {
  if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
  TF_PesquisaGlobal& p = Pesquisa(this);
  p.Query.Close();
  // Both kinds of asset are joined in an inner query so that the word filter and the sort by
  // description apply to the whole list. The search isn't limited by company; DBEdit4Exit applies
  // that rule to the chosen code.
  p.Query.SQL().SetText(
      "SELECT /*PRG# 5049*/ * FROM (SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", B.CODIGO_BEM \"Código\","
      "       E.NUMERO_PLACA \"Placa\" FROM TALVO_FIS.BEM B JOIN TALVO_FRO.EQUIPAMENTO E ON E.ID_BEM = B.ID_BEM"
      " WHERE E.ATIVO_INATIVO = 'A'"
      " UNION ALL SELECT SUBSTR(B.DESCRICAO, 1, 40), B.CODIGO_BEM, '' FROM TALVO_FIS.BEM B"
      "  JOIN TALVO_MAN.OBJETO_INDUSTRIA I ON I.ID_BEM = B.ID_BEM) X"
      " WHERE UPPER(X.\"Descrição\") LIKE :wordsearch ORDER BY 1");
  p.ResultField = 2;
  p.WordSearch = true;
  const db::Value r = p.Open();
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("CODIGO_BEM").SetValue(r);
  DBEdit4Exit(DBEdit4);
}

// Looks up the description of the industrial work order. Unlike the other code checks it neither
// warns nor aborts: a number with no description found is simply cleared together with the old
// description. It returns unless the row is already being edited or inserted, so merely passing
// through the edit doesn't start an edit.
void T::DBEditNROSExit(ui::Component*) {
  db::DataSet& l = Linha();
  if (l.State() != db::DataSetState::Edit && l.State() != db::DataSetState::Insert) return;
  const db::Value d = l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").IsNull()
                          ? db::Value()
                          : BuscaCampo("TALVO_MAN.ORDEM_SERVICO", "DESCRICAO_ORDEM_SERVICO", "SEQUENCIAL_ORDEM_SERVICO",
                                       Valor(&l, "NUM_OS_MANUTENCAO_INDUSTRIAL"));
  if (d.IsNull()) l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(db::Value());
  l.FieldByName("DESC_ORDEM_SERVICO").SetValue(d);
}

// Accepts a fleet work order only if it is still open and belongs to the equipment of the row's
// asset. The asset must therefore be informed first; without it the handler aborts before
// querying.
void T::DBEdit6Exit(ui::Component*) {
  db::DataSet& l = Linha();
  if (Num(&l, "NUM_OS_FROTAS") == 0) return;
  if (l.FieldByName("CODIGO_BEM").IsNull()) {
    Aviso("É Necessário Infromar o Bem!");
    ui::Abort();
  }
  auto st = Base().Prepare(
      "SELECT /*PRG# 5049*/ O.DATA_ABERTURA FROM TALVO_FRO.ORDEM_SERVICO O, TALVO_FRO.EQUIPAMENTO E, TALVO_FIS.BEM B"
      " WHERE O.NUMERO_ORDEM_SERVICO = :os AND O.DATA_ENCERRAMENTO IS NULL AND E.CODIGO_EQUIPAMENTO = O.CODIGO_EQUIPAMENTO"
      "   AND E.ID_BEM = B.ID_BEM AND B.CODIGO_BEM = :bem");
  st.BindAll({{"os", Valor(&l, "NUM_OS_FROTAS")}, {"bem", Valor(&l, "CODIGO_BEM")}});
  // Called before the result is known because both outcomes write to the row: a refused number is
  // cleared, an accepted one gets its text.
  Edita();
  if (!st.Step()) {
    Aviso("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.");
    l.FieldByName("NUM_OS_FROTAS").SetValue(db::Value());
    ui::Abort();
  }
  // For a fleet order the description field receives the opening date as dd/mm/yyyy text; for an
  // industrial order the same field holds the order's description.
  l.FieldByName("DESC_ORDEM_SERVICO").SetValue(db::Value(db::FormatDateTime("dd/mm/yyyy", st.Column(0).AsFloat())));
}

// Despite its name it searches the industrial orders and fills NUM_OS_MANUTENCAO_INDUSTRIAL; the
// fleet search is b_OrdemServicoFrotasClick. Only open orders are offered, newest first, and the
// typed text is compared with the order number, not with its description.
void T::b_pesquisaOrdemServicoFrotasClick(ui::Component*) {
  TF_PesquisaGlobal& p = Pesquisa(this);
  p.Query.Close();
  p.Query.SQL().SetText(
      "SELECT /*PRG# 5049*/ S.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", S.DESCRICAO_ORDEM_SERVICO \"Descrição\","
      "       S.DATA_ABERTURA \"Data Abertura\" FROM TALVO_MAN.ORDEM_SERVICO S"
      "  LEFT JOIN TALVO_MAN.OBJETO_INDUSTRIA I ON I.SEQUENCIAL_OBJETO_INDUSTRIA = S.SEQUENCIAL_OBJETO_INDUSTRIA"
      " WHERE S.DATA_ENCERRAMENTO IS NULL AND TO_CHAR(S.SEQUENCIAL_ORDEM_SERVICO) LIKE :wordsearch"
      " ORDER BY S.DATA_ABERTURA DESC");
  // Here the order number is the first column, unlike the account, cost-object and asset searches,
  // where the code is the second; swapping the columns would put a description into the number
  // field.
  p.ResultField = 1;
  p.WordSearch = true;
  if (DBEditNROS->CanFocus()) DBEditNROS->SetFocus();
  const db::Value r = p.Open();
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(r);
  DBEditNROSExit(DBEditNROS);
}

void T::b_OrdemServicoFrotasClick(ui::Component*) {
  // The list is limited to the orders of the row's asset, so without one there is nothing to
  // search for; DBEdit6Exit asks for the same condition.
  if (Linha().FieldByName("CODIGO_BEM").IsNull()) {
    Aviso("É Necessário Infromar o Bem!");
    ui::Abort();
  }
  TF_PesquisaGlobal& p = Pesquisa(this);
  p.Query.Close();
  p.Query.SQL().SetText(
      "SELECT /*PRG# 5049*/ O.NUMERO_ORDEM_SERVICO \"Ordem Serviço\", O.DATA_ABERTURA \"Data Abertura\""
      "  FROM TALVO_FRO.ORDEM_SERVICO O, TALVO_FRO.EQUIPAMENTO E, TALVO_FIS.BEM B"
      " WHERE O.DATA_ENCERRAMENTO IS NULL AND E.CODIGO_EQUIPAMENTO = O.CODIGO_EQUIPAMENTO AND E.ID_BEM = B.ID_BEM"
      "   AND B.CODIGO_BEM = :bem AND TO_CHAR(O.NUMERO_ORDEM_SERVICO) LIKE :wordsearch"
      " ORDER BY O.DATA_ABERTURA DESC");
  // Set after the new SQL, since the parameter belongs to that text; only :wordsearch is then left
  // for the search form.
  p.Query.ParamByName("bem").SetValue(Valor(&Linha(), "CODIGO_BEM"));
  p.ResultField = 1;
  p.WordSearch = true;
  if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
  const db::Value r = p.Open();
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("NUM_OS_FROTAS").SetValue(r);
  DBEdit6Exit(DBEdit6);
}

// Refuses another row once the item's value is fully distributed. It relies on the item form's
// totals, which this dialog refreshes on showing and when the value or a quantity is left.
void T::B_NovoClickCusto(ui::Component* sender) {
  const db::DataSet& t = Item->Q_Total_Custo;
  // The balance is compared in whole cents, so a remainder of 0.004 from floating-point sums
  // rounds to 0 and counts as nothing left, while 0.01 becomes 1 and still allows a row. The
  // second test lets the first row of an item through when both totals are zero.
  if (std::llround(Num(&t, "A_DISTRIBUIR") * 100) == 0 && Num(&t, "VALOR_DISTRIBUIDO") > 0) {
    Aviso("Não há mais Saldo a ser Distribuído!!!");
    ui::Abort();
  }
  B_NovoClick(sender);
}
