// TF_Entidade2_Cliente, tabs "Informações Comerciais" (client type, size,
// service type and what it prescribes, sales public, level, the derived sales
// channel) and "Agentes de Vendas" (the agents who visit the client, excluded
// by a stamp and revived when added again).
#include <QKeyEvent>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Agente.h"

using namespace cliente_tela;

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// The position fixes the stored number, index + 1: "Domingo" is 1 and "Sábado" is 7. The DECODE of
// the agents' query, NumeroDiaSemana and NomeDiaSemana share this table, so reordering it would
// change the meaning of days already saved.
const char* const kDiasSemana[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// Null, empty text and 0 alike count as "not informed". With 12 the three tests fail and the code
// goes on to be looked up.
bool Zero(const db::Field& f) { return f.IsNull() || f.AsString().empty() || f.AsFloat() == 0; }

// The lookup of a classifier: code and description ordered by code, word
// search on the description ("Contendo"); the chosen code, null when cancelled.
db::Value Pesquisa(const std::string& sql) {
  return PesquisaGlobal5(F_Entidade2_Cliente ? F_Entidade2_Cliente->GetApplication() : nullptr)
      .Open(sql, 1, 2, 3, pgWordSearch, "");
}

}  // namespace

// --- construction ---------------------------------------------------------------------------

void TF_Entidade2_Cliente::CriaComercial() {
  // The service type is matched in the LEFT JOIN's ON, not in the WHERE, so a type without a
  // channel row for it still comes through. Say the type's own channel is 3 and it has channel 7
  // for service type 2: service type 2 gives 7, service type 5 or null gives 3. When both channels
  // are null the last join leaves no row.
  Q_BuscaCanalVendas.SetDatabase(&DataModule_Library->Database1);
  // The type's channel for the service type when it has one, else the type's own.
  Q_BuscaCanalVendas.SQL().SetText(
      "SELECT /*PRG#4358*/ CV.ID_CANAL_VENDAS, CV.DESCRICAO DESCRICAO_CANAL_VENDAS FROM TALVO_FIN.TIPO_CLIENTE TC"
      " LEFT JOIN TALVO_FIN.TIPO_CLIENTE_CANAL TCC ON TCC.SEQUENCIAL_TIPO_CLIENTE = TC.SEQUENCIAL_TIPO_CLIENTE"
      " AND TCC.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO"
      " JOIN TALVO_VEN.CANAL_VENDAS CV ON CV.ID_CANAL_VENDAS = NVL(TCC.ID_CANAL_VENDAS, TC.ID_CANAL_VENDAS)"
      " WHERE TC.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE");

  tsInformacoesComerciais = new ui::TabSheet(this, "tsInformacoesComerciais", PageControl1);
  tsInformacoesComerciais->SetCaption("Informações Comerciais");
  QWidget* ic = tsInformacoesComerciais;
  int y = 8;
  // Lays out one classifier row and moves y down by 30, so the order of the calls is the order on
  // screen: 8 for the client type, 38 for its detail, 68 for the size. The edit and the button
  // come back through the reference parameters into the form's members.
  auto linha = [&](const char* rotulo, const char* edit, const char* campo, const char* botao, const char* descricao,
                   ui::DBEdit*& e, ui::SpeedButton*& b) {
    Rotulo(this, ic, std::string("lb") + edit, rotulo, 8, y + 4, 110);
    e = Edit(this, ic, edit, &dsCliente, campo, 120, y, 60);
    b = Botao(this, ic, botao, "...", 182, y);
    Texto(this, ic, std::string("lbDescricao") + edit, &dsCliente, descricao, 210, y, 330);
    y += 30;
  };
  linha("Tipo Cliente", "edtTipoCliente", "CODIGO_TIPO_CLIENTE", "btnTipoCliente", "DESCRICAO_TIPO_CLIENTE",
        edtTipoCliente, btnTipoCliente);
  Rotulo(this, ic, "lbDetalheTipoCliente", "Detalhe", 8, y + 4, 110);
  Texto(this, ic, "dbtDetalheTipoCliente", &dsCliente, "DETALHE_TIPO_CLIENTE", 120, y, 420);
  y += 30;
  linha("Tamanho", "edtTamanho", "ID_CLIENTE_TAMANHO", "btnTamanho", "DESCRICAO_CLIENTE_TAMANHO", edtTamanho,
        btnTamanho);
  linha("Tipo Atendimento", "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", "btnTipoAtendimento",
        "DESCRICAO_TIPO_ATENDIMENTO", edtTipoAtendimento, btnTipoAtendimento);
  linha("Metragem", "edtMetragem", "ID_CLIENTE_METRAGEM", "btnMetragem", "DESCRICAO_CLIENTE_METRAGEM", edtMetragem,
        btnMetragem);
  linha("Funcionários", "edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS", "btnFuncionarios",
        "DESCRICAO_CLIENTE_FUNCIONARIO", edtFuncionarios, btnFuncionarios);
  linha("Nível", "edtNivel", "ID_CLIENTE_NIVEIS", "btnNivel", "NIVEL", edtNivel, btnNivel);
  // Items and Values pair by position: "Não" stores 0, "Sim" 1 and "N/A" 2. The group is 52 high,
  // hence the step of 62 below instead of 30.
  rdgBandejados = new ui::DBRadioGroup(this, "rdgBandejados", ic);
  rdgBandejados->SetCaption("Bandejado");
  rdgBandejados->SetItems({"Não", "Sim", "N/A"});
  rdgBandejados->Values = {"0", "1", "2"};
  rdgBandejados->SetColumns(3);
  rdgBandejados->SetBounds(120, y, 300, 52);
  rdgBandejados->SetField(ui::BindField(&dsCliente, "BANDEJADO"));
  y += 62;
  linha("Publico Vendas", "edtPublico", "ID_PUBLICO_VENDAS", "btnPublico", "DESCRICAO_PUBLICO_VENDAS", edtPublico,
        btnPublico);
  Rotulo(this, ic, "lbCanalVendas", "Canal Vendas", 8, y + 4, 110);
  Texto(this, ic, "dbtIdCanalVendas", &dsCliente, "ID_CANAL_VENDAS", 120, y, 60);
  Texto(this, ic, "dbtCanalVendas", &dsCliente, "DESCRICAO_CANAL_VENDAS", 210, y, 330);

  // The wiring has to stay after the `linha` calls, which create the controls. The lookups and the
  // service type's exit also call exit handlers directly, so a code chosen from a search passes
  // the same check as a typed one.
  btnTipoCliente->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnTipoClienteClick);
  edtTipoCliente->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtTipoClienteExit);
  btnTamanho->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnTamanhoClick);
  edtTamanho->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtTamanhoExit);
  btnTipoAtendimento->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnTipoAtendimentoClick);
  edtTipoAtendimento->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtTipoAtendimentoExit);
  btnMetragem->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnMetragemClick);
  edtMetragem->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtMetragemExit);
  btnFuncionarios->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnFuncionariosClick);
  edtFuncionarios->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtFuncionariosExit);
  btnPublico->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnPublicoClick);
  edtPublico->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtPublicoExit);
  btnNivel->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnNivelClick);
  edtNivel->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtNivelExit);
  for (ui::DBEdit* e : {edtTipoCliente, edtTamanho, edtTipoAtendimento, edtMetragem, edtFuncionarios, edtPublico, edtNivel})
    e->OnKeyDown = [this](ui::Component* s, int& key, int shift) { ComercialKeyDown(s, key, shift); };
}

// F3 in a code edit does what its "..." button does. Another key, an unknown sender or a disabled
// button leaves the key as it came.
void TF_Entidade2_Cliente::ComercialKeyDown(ui::Component* sender, int& key, int) {
  if (key != Qt::Key_F3) return;
  ui::SpeedButton* b = sender == edtTipoCliente       ? btnTipoCliente
                       : sender == edtTamanho         ? btnTamanho
                       : sender == edtTipoAtendimento ? btnTipoAtendimento
                       : sender == edtMetragem        ? btnMetragem
                       : sender == edtFuncionarios    ? btnFuncionarios
                       : sender == edtPublico         ? btnPublico
                       : sender == edtNivel           ? btnNivel
                                                      : nullptr;
  if (!b || !b->Enabled()) return;
  key = 0;
  ui::Dispatch(this, [b] { b->OnClick(b); });
}

// --- lookups ---------------------------------------------------------------------------------

namespace {
// Common end of the lookups. A null choice leaves the row as it was; otherwise the code goes into
// the field and the edit's exit handler runs, as if the code had been typed. Picking 12 as client
// type sets CODIGO_TIPO_CLIENTE to 12 and then runs edtTipoClienteExit, which fills the
// description.
void Escolhe(TF_Entidade2_Cliente& f, const db::Value& v, const char* campo, ui::DBEdit* edit,
             void (TF_Entidade2_Cliente::*saida)(ui::Component*)) {
  if (v.IsNull()) return;
  // Tested again because the search ran between the click handler's EditaCliente and this write.
  if (!f.ClienteEditando()) f.qryCliente.Edit();
  f.qryCliente.FieldByName(campo).SetValue(v);
  (f.*saida)(edit);
}

// The items of the client's service type limit floor area and staff.
std::string DoAtendimento(const char* coluna, const db::Value& atendimento) {
  // The leading space separates the clause from the table name before it. For service type 4 the
  // text ends in "I.ID_TIPO_ATENDIMENTO = 4)". `coluna` goes in as written and must be a column
  // that both the classifier's table and TIPO_ATENDIMENTO_ITEM have.
  return std::string(" WHERE ") + coluna + " IN (SELECT I." + coluna +
         " FROM TALVO_VEN.TIPO_ATENDIMENTO_ITEM I WHERE I.ID_TIPO_ATENDIMENTO = " +
         std::to_string(atendimento.AsInteger()) + ")";
}
}  // namespace

void TF_Entidade2_Cliente::btnTipoClienteClick(ui::Component*) {
  EditaCliente();
  Foca(edtTipoCliente);
  Escolhe(*this,
          Pesquisa("SELECT /*PRG#4358*/ CODIGO_TIPO_CLIENTE \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.TIPO_CLIENTE"
                   " ORDER BY CODIGO_TIPO_CLIENTE"),
          "CODIGO_TIPO_CLIENTE", edtTipoCliente, &TF_Entidade2_Cliente::edtTipoClienteExit);
}

void TF_Entidade2_Cliente::btnTamanhoClick(ui::Component*) {
  EditaCliente();
  Foca(edtTamanho);
  Escolhe(*this,
          Pesquisa("SELECT /*PRG#4358*/ ID_CLIENTE_TAMANHO \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.CLIENTE_TAMANHO"
                   " ORDER BY ID_CLIENTE_TAMANHO"),
          "ID_CLIENTE_TAMANHO", edtTamanho, &TF_Entidade2_Cliente::edtTamanhoExit);
}

void TF_Entidade2_Cliente::btnTipoAtendimentoClick(ui::Component*) {
  EditaCliente();
  Foca(edtTipoAtendimento);
  Escolhe(*this,
          Pesquisa("SELECT /*PRG#4358*/ ID_TIPO_ATENDIMENTO \"Código\", DESCRICAO \"Descrição\" FROM TALVO_VEN.TIPO_ATENDIMENTO"
                   " ORDER BY ID_TIPO_ATENDIMENTO"),
          "ID_TIPO_ATENDIMENTO", edtTipoAtendimento, &TF_Entidade2_Cliente::edtTipoAtendimentoExit);
}

void TF_Entidade2_Cliente::btnMetragemClick(ui::Component*) {
  EditaCliente();
  Foca(edtMetragem);
  // Checked before the SQL is built, because DoAtendimento filters by this code. The search below
  // counts on Para not returning.
  if (Zero(C("ID_TIPO_ATENDIMENTO"))) Para(nullptr, "É Necessário Informar o Tipo de Atendimento!");
  Escolhe(*this,
          Pesquisa("SELECT /*PRG#4358*/ ID_CLIENTE_METRAGEM \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.CLIENTE_METRAGEM" +
                   DoAtendimento("ID_CLIENTE_METRAGEM", C("ID_TIPO_ATENDIMENTO").Value()) +
                   " ORDER BY ID_CLIENTE_METRAGEM"),
          "ID_CLIENTE_METRAGEM", edtMetragem, &TF_Entidade2_Cliente::edtMetragemExit);
}

void TF_Entidade2_Cliente::btnFuncionariosClick(ui::Component*) {
  EditaCliente();
  Foca(edtFuncionarios);
  if (Zero(C("ID_TIPO_ATENDIMENTO"))) Para(nullptr, "É Necessário Informar o Tipo de Atendimento!");
  Escolhe(*this,
          Pesquisa("SELECT /*PRG#4358*/ ID_CLIENTE_FUNCIONARIOS \"Código\", DESCRICAO \"Descrição\""
                   " FROM TALVO_FIN.CLIENTE_FUNCIONARIOS" +
                   DoAtendimento("ID_CLIENTE_FUNCIONARIOS", C("ID_TIPO_ATENDIMENTO").Value()) +
                   " ORDER BY ID_CLIENTE_FUNCIONARIOS"),
          "ID_CLIENTE_FUNCIONARIOS", edtFuncionarios, &TF_Entidade2_Cliente::edtFuncionariosExit);
}

void TF_Entidade2_Cliente::btnPublicoClick(ui::Component*) {
  EditaCliente();
  Foca(edtPublico);
  Escolhe(*this,
          Pesquisa("SELECT /*PRG#4358*/ ID_PUBLICO_VENDAS \"Código\", DESCRICAO \"Descrição\" FROM TALVO_VEN.PUBLICO_VENDAS"
                   " ORDER BY ID_PUBLICO_VENDAS"),
          "ID_PUBLICO_VENDAS", edtPublico, &TF_Entidade2_Cliente::edtPublicoExit);
}

void TF_Entidade2_Cliente::btnNivelClick(ui::Component*) {
  EditaCliente();
  Foca(edtNivel);
  if (Zero(C("ID_TIPO_ATENDIMENTO"))) Para(nullptr, "É Necessário Informar o Tipo de Atendimento!");
  // The service type must be filled in, yet it does not narrow this list: every level is offered,
  // in step with edtNivelExit, which accepts any level of the table.
  Escolhe(*this,
          Pesquisa("SELECT /*PRG#4358*/ ID_CLIENTE_NIVEIS \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.CLIENTE_NIVEIS"
                   " ORDER BY ID_CLIENTE_NIVEIS"),
          "ID_CLIENTE_NIVEIS", edtNivel, &TF_Entidade2_Cliente::edtNivelExit);
}

// --- exits -----------------------------------------------------------------------------------

void TF_Entidade2_Cliente::BuscaCanalVendas() {
  // Closed first so that Open runs with the new parameters. Both codes come from the client row,
  // so callers write them there before calling; a null service type yields the type's own channel.
  Q_BuscaCanalVendas.Close();
  Q_BuscaCanalVendas.ParamByName("CODIGO_TIPO_CLIENTE").SetValue(C("CODIGO_TIPO_CLIENTE").Value());
  Q_BuscaCanalVendas.ParamByName("ID_TIPO_ATENDIMENTO").SetValue(C("ID_TIPO_ATENDIMENTO").Value());
  Q_BuscaCanalVendas.Open();
  if (Q_BuscaCanalVendas.IsEmpty()) {
    C("ID_CANAL_VENDAS").Clear();
    C("DESCRICAO_CANAL_VENDAS").Clear();
    return;
  }
  C("ID_CANAL_VENDAS").SetValue(Q_BuscaCanalVendas.FieldByName("ID_CANAL_VENDAS").Value());
  C("DESCRICAO_CANAL_VENDAS").SetValue(Q_BuscaCanalVendas.FieldByName("DESCRICAO_CANAL_VENDAS").Value());
}

// Turns the typed code into the type's description, SEQUENCIAL_TIPO_CLIENTE, detail and price
// table settings. The read is skipped while the code equals vCodigoTipoClienteOld, but the price
// table part at the end still runs. An unknown code stops in Para before those fields are written.
void TF_Entidade2_Cliente::edtTipoClienteExit(ui::Component*) {
  EditaCliente();
  if (!Zero(C("CODIGO_TIPO_CLIENTE"))) {
    const double codigo = C("CODIGO_TIPO_CLIENTE").AsFloat();
    if (codigo != vCodigoTipoClienteOld) {
      // Remembered before the read: the same unknown code warns once.
      vCodigoTipoClienteOld = codigo;
      auto q = Sessao().Prepare(
          "SELECT DESCRICAO, SEQUENCIAL_TIPO_CLIENTE, DETALHES, NVL(UTILIZA_TABELA_PRECO_PADRAO, 0),"
          " SEQUENCIAL_TABELA_PRECO FROM TALVO_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = :C");
      q.Bind("C", C("CODIGO_TIPO_CLIENTE").Value());
      if (!q.Step()) Para(edtTipoCliente, "Tipo Cliente não Cadastrado!");
      C("DESCRICAO_TIPO_CLIENTE").SetValue(q.Column(0));
      C("SEQUENCIAL_TIPO_CLIENTE").SetValue(q.Column(1));
      C("DETALHE_TIPO_CLIENTE").SetValue(q.Column(2));
      C("UTILIZA_TABELA_PRECO_PADRAO").SetValue(q.Column(3));
      C("TIPO_CLIENTE_SEQ_TABELA_PRECO").SetValue(q.Column(4));
      if (!Zero(C("ID_TIPO_ATENDIMENTO"))) BuscaCanalVendas();
    }
  } else {
    for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE", "ID_CANAL_VENDAS",
                          "DESCRICAO_CANAL_VENDAS"})
      C(c).Clear();
    // Forgetting the old code makes the same code, typed again later, read its type afresh.
    vCodigoTipoClienteOld = 0;
    C("UTILIZA_TABELA_PRECO_PADRAO").SetAsInteger(0);
  }
  V_UtilizaTabelaPrecoPadrao = C("UTILIZA_TABELA_PRECO_PADRAO").AsInteger() == 1;
  // The comparison uses SEQUENCIAL_TIPO_CLIENTE, not the typed code. If it moves from 10 to 14 and
  // the type uses the standard table, 14 is left pending; if the type does not use it, 0 replaces
  // whatever was pending. Leaving the edit again with the same type keeps the pending value.
  const double tipo = C("SEQUENCIAL_TIPO_CLIENTE").AsFloat();
  if (tipo != V_SequencialTipoCliente_OLD) {
    // The type's tables replace the client's in the client row's own save, so
    // that a client closed without saving keeps its type and its tables together.
    TabelaPrecoTipoPendente = V_UtilizaTabelaPrecoPadrao ? tipo : 0;
  }
  V_SequencialTipoCliente_OLD = tipo;
}

// Applies what a service type prescribes: floor area, staff, level and BANDEJADO of its first item
// replace those in the client row, then the descriptions and the sales channel are refreshed. A
// client type is required first, as the channel is looked up from it.
void TF_Entidade2_Cliente::edtTipoAtendimentoExit(ui::Component*) {
  EditaCliente();
  if (Zero(C("ID_TIPO_ATENDIMENTO"))) {
    C("DESCRICAO_TIPO_ATENDIMENTO").Clear();
    // The codes are cleared before their exit handlers run. With the service type gone, a floor
    // area left at 3 would make edtMetragemExit warn and abort; a null one just loses its
    // description.
    for (const char* c : {"ID_CLIENTE_NIVEIS", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_TIPO_ATENDIMENTO"})
      C(c).Clear();
    vIdTipoAtendimentoOld = 0;
    BuscaCanalVendas();
    edtMetragemExit(edtMetragem);
    edtFuncionariosExit(edtFuncionarios);
    edtNivelExit(edtNivel);
    return;
  }
  if (Zero(C("CODIGO_TIPO_CLIENTE"))) Para(edtTipoCliente, "É Necessário informar o Tipo de Cliente!");
  const double codigo = C("ID_TIPO_ATENDIMENTO").AsFloat();
  // Without this return, leaving the edit with the code unchanged would put the first item's
  // values back over a floor area, staff or level the clerk has since chosen.
  if (codigo == vIdTipoAtendimentoOld) return;
  vIdTipoAtendimentoOld = codigo;
  const db::Value descricao = Sessao().QueryValue(
      "SELECT MAX(DESCRICAO) FROM TALVO_VEN.TIPO_ATENDIMENTO WHERE ID_TIPO_ATENDIMENTO = :A", {{"A", db::Value(codigo)}});
  if (descricao.IsNull()) return;
  C("DESCRICAO_TIPO_ATENDIMENTO").SetValue(descricao);
  // A service type may have several items; one row is read, so the item with the lowest
  // ID_TIPO_ATENDIMENTO_ITEM supplies the values.
  auto q = Sessao().Prepare(
      "SELECT ID_CLIENTE_METRAGEM, ID_CLIENTE_FUNCIONARIOS, ID_CLIENTE_NIVEIS, BANDEJADO FROM TALVO_VEN.TIPO_ATENDIMENTO_ITEM"
      " WHERE ID_TIPO_ATENDIMENTO = :A ORDER BY ID_TIPO_ATENDIMENTO_ITEM");
  q.Bind("A", db::Value(codigo));
  if (!q.Step()) Para(edtTipoAtendimento, "Itens do Tipo de Atendimento não Cadastrado!");
  C("ID_CLIENTE_METRAGEM").SetValue(q.Column(0));
  C("ID_CLIENTE_FUNCIONARIOS").SetValue(q.Column(1));
  C("ID_CLIENTE_NIVEIS").SetValue(q.Column(2));
  C("BANDEJADO").SetValue(q.Column(3));
  // The codes must already be in the row: these handlers read them from there, check them and fill
  // in the descriptions.
  edtMetragemExit(edtMetragem);
  edtFuncionariosExit(edtFuncionarios);
  edtNivelExit(edtNivel);
  BuscaCanalVendas();
}

namespace {
// Floor area and staff: only the rows an item of the client's service type uses.
void SaidaDoAtendimento(TF_Entidade2_Cliente& f, const char* campo, const char* descricao, const char* tabela,
                        const char* aviso, ui::DBEdit* edit) {
  // A blank or zero code is stored as null and loses its description. A code that no item of the
  // service type uses warns and aborts, staying in the field as typed. With items using areas 1
  // and 3, typing 2 is refused and 3 gets its description.
  db::Field& codigo = f.qryCliente.FieldByName(campo);
  if (Zero(codigo)) {
    f.qryCliente.FieldByName(descricao).Clear();
    codigo.Clear();
    return;
  }
  if (Zero(f.qryCliente.FieldByName("ID_TIPO_ATENDIMENTO"))) {
    ui::MessageDlg("É Necessário Informar o Tipo de Atendimento!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // MAX returns one row even when nothing matches, so "not found" arrives as a null value. Table
  // and column names are concatenated because SQL cannot bind them; `campo` must exist under that
  // name in both tables.
  const db::Value d = Sessao().QueryValue(
      std::string("SELECT MAX(T.DESCRICAO) FROM ") + tabela + " T WHERE T." + campo + " = :C AND EXISTS (SELECT 1" +
          " FROM TALVO_VEN.TIPO_ATENDIMENTO_ITEM I WHERE I.ID_TIPO_ATENDIMENTO = :A AND I." + campo + " = T." + campo + ")",
      {{"C", codigo.Value()}, {"A", f.qryCliente.FieldByName("ID_TIPO_ATENDIMENTO").Value()}});
  if (d.IsNull()) {
    ui::MessageDlg(aviso, ui::mtWarning, ui::mbOK);
    if (edit->CanFocus()) FocaControle(edit);
    ui::Abort();
  }
  f.qryCliente.FieldByName(descricao).SetValue(d);
}

// Size and sales public: any row of their table.
void SaidaSimples(TF_Entidade2_Cliente& f, const char* campo, const char* descricao, const char* tabela,
                  const char* aviso, ui::DBEdit* edit, bool limpaCodigo) {
  // The same steps without the service type condition. `limpaCodigo` decides what a typed 0
  // becomes: the size passes true and it turns null, the sales public passes false and the 0
  // stays.
  db::Field& codigo = f.qryCliente.FieldByName(campo);
  if (Zero(codigo)) {
    f.qryCliente.FieldByName(descricao).Clear();
    if (limpaCodigo) codigo.Clear();
    return;
  }
  const db::Value d = Sessao().QueryValue(
      std::string("SELECT MAX(DESCRICAO) FROM ") + tabela + " WHERE " + campo + " = :C", {{"C", codigo.Value()}});
  if (d.IsNull()) {
    ui::MessageDlg(aviso, ui::mtWarning, ui::mbOK);
    if (edit->CanFocus()) FocaControle(edit);
    ui::Abort();
  }
  f.qryCliente.FieldByName(descricao).SetValue(d);
}
}  // namespace

// The sender is ignored, so the result is the same whether the focus left the edit, a lookup chose
// the code or edtTipoAtendimentoExit called.
void TF_Entidade2_Cliente::edtMetragemExit(ui::Component*) {
  EditaCliente();
  SaidaDoAtendimento(*this, "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM", "TALVO_FIN.CLIENTE_METRAGEM",
                     "Metragem Cliente não Cadastrada para este Tipo de Atendimento!", edtMetragem);
}

void TF_Entidade2_Cliente::edtFuncionariosExit(ui::Component*) {
  EditaCliente();
  SaidaDoAtendimento(*this, "ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO", "TALVO_FIN.CLIENTE_FUNCIONARIOS",
                     "Funcionário Cliente não Cadastrado!", edtFuncionarios);
}

void TF_Entidade2_Cliente::edtTamanhoExit(ui::Component*) {
  EditaCliente();
  SaidaSimples(*this, "ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO", "TALVO_FIN.CLIENTE_TAMANHO",
               "Tamanho Cliente não Cadastrado!", edtTamanho, true);
}

void TF_Entidade2_Cliente::edtPublicoExit(ui::Component*) {
  EditaCliente();
  SaidaSimples(*this, "ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS", "TALVO_VEN.PUBLICO_VENDAS",
               "Publico Vendas não Cadastrado!", edtPublico, false);
}

void TF_Entidade2_Cliente::edtNivelExit(ui::Component*) {
  EditaCliente();
  // Handled before the service type is demanded, so a client with neither code can leave the edit
  // without a warning.
  if (Zero(C("ID_CLIENTE_NIVEIS"))) {
    C("ID_CLIENTE_NIVEIS").Clear();
    C("NIVEL").Clear();
    return;
  }
  if (Zero(C("ID_TIPO_ATENDIMENTO"))) Para(nullptr, "É Necessário Informar o Tipo de Atendimento!");
  // Any level: the combination is judged when the client is saved.
  const db::Value d = Sessao().QueryValue("SELECT MAX(DESCRICAO) FROM TALVO_FIN.CLIENTE_NIVEIS WHERE ID_CLIENTE_NIVEIS = :C",
                                          {{"C", C("ID_CLIENTE_NIVEIS").Value()}});
  if (d.IsNull()) Para(edtNivel, "Níveis Cliente não Cadastrado!");
  C("NIVEL").SetValue(d);
}

// --- sales agents ------------------------------------------------------------------------------

int TF_Entidade2_Cliente::NumeroDiaSemana(const std::string& nome) {
  // The comparison is exact, accents and case included: "Terça" gives 3, while "terça" and an
  // empty name give 0.
  for (int i = 0; i < 7; ++i)
    if (nome == kDiasSemana[i]) return i + 1;
  return 0;
}

// The reverse of NumeroDiaSemana: 3 gives "Terça", and a number outside 1 to 7, such as 0 or 8,
// gives an empty name instead of reading past the table.
std::string TF_Entidade2_Cliente::NomeDiaSemana(int dia) { return dia >= 1 && dia <= 7 ? kDiasSemana[dia - 1] : ""; }

// Prepares the agents' query, its update statements and its tab. INSERT and UPDATE are built from
// one column list so that they stay in step; the exclusion stamp appears in the UPDATE alone,
// because excluding an agent modifies its row and the SELECT then filters it out.
void TF_Entidade2_Cliente::CriaAgentes() {
  const char* const colunas[] = {"ID_CLIENTE_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE",
                                 "PERIODICIDADE_VISITA",     "ROTA_VISITA",    "SEQUENCIA_VISITA",
                                 "MEDIA_COMPRA",             "LIMITE_PEDIDO",  "DIA_VISITA",
                                 "DIA_VISITA2",              "DIA_MES_VISITA"};
  // Three forms of the same list. The second column adds ", CODIGO_CLIENTE" to cols, ",
  // :CODIGO_CLIENTE" to vals and ", CODIGO_CLIENTE = :CODIGO_CLIENTE" to sets; the empty() tests
  // keep the separator off the first one.
  std::string cols, vals, sets;
  for (const char* c : colunas) {
    cols += std::string(cols.empty() ? "" : ", ") + c;
    vals += std::string(vals.empty() ? ":" : ", :") + c;
    sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
  }
  // For DIA_VISITA this starts "DECODE(CR.DIA_VISITA, 1, 'Domingo', 2, 'Segunda'" and runs to 7; a
  // null day yields a null name.
  auto dia = [](const char* coluna) {
    std::string s = std::string("DECODE(CR.") + coluna;
    for (int i = 0; i < 7; ++i) s += ", " + std::to_string(i + 1) + ", '" + kDiasSemana[i] + "'";
    return s + ")";
  };
  // The LEFT JOIN keeps a link whose agent has no ENTIDADE row; its FANTASIA and ID_ENTIDADE are
  // then null.
  Q_ClienteRepresentante.SQL().SetText(
      "SELECT /*PRG#4358*/ CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,"
      " NVL(E.FANTASIA, E.NOME) FANTASIA,"
      " E.ID_ENTIDADE, CR.PERIODICIDADE_VISITA, DECODE(CR.PERIODICIDADE_VISITA, 'S', 'Semanal', 'B', 'Bi-Semanal',"
      " 'Q', 'Quinzenal', 'M', 'Mensal', 'D', 'Diário') DESCRICAO_PERIODICIDADE, CR.ROTA_VISITA, CR.SEQUENCIA_VISITA,"
      " CR.MEDIA_COMPRA, CR.LIMITE_PEDIDO, CR.DIA_VISITA, CR.DIA_VISITA2, CR.DIA_MES_VISITA, " +
      dia("DIA_VISITA") + " DESC_DIA_VISITA, " + dia("DIA_VISITA2") +
      " DESC_DIA_VISITA2, CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO"
      " FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR LEFT JOIN TALVO_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = CR.CODIGO_REPRESENTANTE"
      " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL"
      " ORDER BY CR.ID_CLIENTE_REPRESENTANTE");
  Upd_ClienteRepresentante.InsertSQL.SetText("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (" + cols + ") VALUES (" + vals +
                                             ")");
  // SET assigns the key column too, so the row is found by the key's OLD_ value.
  Upd_ClienteRepresentante.ModifySQL.SetText("UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET " + sets +
                                             ", DATA_EXCLUSAO = :DATA_EXCLUSAO, USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO"
                                             " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
  Upd_ClienteRepresentante.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
  Q_ClienteRepresentante.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("LIMITE_PEDIDO").DisplayFormat = "###,###,##0.00";
    ds.FieldByName("MEDIA_COMPRA").DisplayFormat = "###,###,##0.00";
    // The mandatory flag comes off all the fields, including joined and decoded ones such as
    // FANTASIA, which the INSERT does not write.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  Q_ClienteRepresentante.AfterInsert = [this](db::DataSet& ds) { Q_ClienteRepresentanteAfterInsert(ds); };
  Q_ClienteRepresentante.BeforePost = [this](db::DataSet& ds) { Q_ClienteRepresentanteBeforePost(ds); };

  tsAgentes = new ui::TabSheet(this, "tsAgentes", PageControl1);
  tsAgentes->SetCaption("Agentes de Vendas");
  QWidget* ag = tsAgentes;
  SpeedButton1 = Botao(this, ag, "SpeedButton1", "Adiciona", 8, 6, 90);
  SpeedButton8 = Botao(this, ag, "SpeedButton8", "Modifica", 102, 6, 90);
  SpeedButton3 = Botao(this, ag, "SpeedButton3", "Exclui", 196, 6, 90);
  SpeedButton17 = Botao(this, ag, "SpeedButton17", "Detalhes", 290, 6, 90);
  DBGrid1 = new ui::GridTableView(this, "DBGrid1", ag);
  DBGrid1->SetBounds(8, 36, 840, 450);
  const std::pair<const char*, const char*> colunasGrade[] = {
      {"CODIGO_REPRESENTANTE", "Código"}, {"FANTASIA", "Fantasia"},       {"DESCRICAO_PERIODICIDADE", "Periodicidade"},
      {"ROTA_VISITA", "Rota"},            {"SEQUENCIA_VISITA", "Seq. Visita"}, {"DESC_DIA_VISITA", "Dia Semana"},
      {"DESC_DIA_VISITA2", "Dia Semana 2"}, {"DIA_MES_VISITA", "Dia do Mês"}, {"MEDIA_COMPRA", "Média Compra"},
      {"LIMITE_PEDIDO", "Limite Pedido"}};
  for (const auto& [campo, titulo] : colunasGrade)
    Coluna(this, DBGrid1, campo, titulo, std::string(campo) == "FANTASIA" ? 200 : 78);
  DBGrid1->SetDataSource(&DS_ClienteRepresentante);
  DBGrid1->SetReadOnly(true);
  PopupMenuAgente = cliente_tela::Menu(this, DBGrid1, "PopupMenuAgente");
  Adiciona2 = cliente_tela::Item(*this, PopupMenuAgente, "Adiciona2", "Adiciona", "Ins", SpeedButton1);
  Modifica4 = cliente_tela::Item(*this, PopupMenuAgente, "Modifica4", "Modifica", "Enter", SpeedButton8);
  Exclui2 = cliente_tela::Item(*this, PopupMenuAgente, "Exclui2", "Exclui", "Ctrl+Del", SpeedButton3);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton1Click);
  SpeedButton8->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton8Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton3Click);
  SpeedButton17->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton17Click);
  // Going through the button makes a double click do nothing while "Modifica" is disabled.
  DBGrid1->OnDblClick = [this](ui::Component*) {
    if (SpeedButton8->Enabled()) SpeedButton8->Click();
  };
}

void TF_Entidade2_Cliente::ReabreAgentes() { ReabreLista(Q_ClienteRepresentante, "CODIGO_CLIENTE"); }

void TF_Entidade2_Cliente::Q_ClienteRepresentanteAfterInsert(db::DataSet& ds) {
  ds.FieldByName("ID_CLIENTE_REPRESENTANTE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CLIENTE_REPRESENTANTE"));
  ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  // Code and name are both set: the name is a DECODE worked out when the list is read, so a row
  // just inserted has none yet. The pair must match the DECODE in CriaAgentes.
  ds.FieldByName("PERIODICIDADE_VISITA").SetAsString("S");
  ds.FieldByName("DESCRICAO_PERIODICIDADE").SetAsString("Semanal");
  ds.FieldByName("MEDIA_COMPRA").SetAsFloat(0);
  ds.FieldByName("LIMITE_PEDIDO").SetAsFloat(0);
}

void TF_Entidade2_Cliente::Q_ClienteRepresentanteBeforePost(db::DataSet& ds) {
  // The day names are computed by the query and are not saved; INSERT and UPDATE carry the
  // numbers. A row posted with DESC_DIA_VISITA "Quinta" gets DIA_VISITA 5.
  for (const auto& [nome, numero] : {std::pair{"DESC_DIA_VISITA", "DIA_VISITA"}, std::pair{"DESC_DIA_VISITA2", "DIA_VISITA2"}}) {
    const int n = NumeroDiaSemana(ds.FieldByName(nome).AsString());
    if (n > 0) ds.FieldByName(numero).SetAsInteger(n);
  }
}

namespace {
TF_Entidade2_Cliente_Agente* Dialogo(TF_Entidade2_Cliente& f) {
  // Created at first use and kept in F_Agente, so it is bound to the list once and "Adiciona" and
  // "Modifica" share it.
  if (!f.F_Agente) {
    f.F_Agente = ui::Form::Create<TF_Entidade2_Cliente_Agente>(&f);
    f.F_Agente->Liga(f.Q_ClienteRepresentante);
  }
  return f.F_Agente;
}
bool PodeManterAgentes() { return !F_Entidade2_Detalhe || F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente(); }
}  // namespace

void TF_Entidade2_Cliente::SpeedButton1Click(ui::Component*) {
  if (!SpeedButton1->Enabled()) return;
  if (!PodeManterAgentes()) ui::Abort();
  // Declared after the permission check, so a refusal there leaves the list alone, and before
  // GravaAntesDoFilho, so the early return below still reopens it. The destructor swallows
  // exceptions because one leaving it would end the program.
  struct Reabre {
    TF_Entidade2_Cliente* f;
    ~Reabre() {
      try {
        f->ReabreAgentes();
      } catch (...) {
      }
    }
  } reabre{this};
  if (!GravaAntesDoFilho()) return;
  try {
    Dialogo(*this)->NovoRegistro(Q_ClienteRepresentante);
  } catch (const std::exception&) {
    // The dialog has shown its failure.
  }
}

void TF_Entidade2_Cliente::SpeedButton8Click(ui::Component*) {
  // The current row is the one edited, so an empty list returns before the permission is asked.
  if (!SpeedButton8->Enabled() || Q_ClienteRepresentante.IsEmpty()) return;
  if (!PodeManterAgentes()) ui::Abort();
  try {
    Dialogo(*this)->AlteraRegistro(Q_ClienteRepresentante);
  } catch (const std::exception&) {
  }
}

// Excludes by stamping, not by deleting: the row stays in the table with its date and user, which
// lets AtualizaDataExclusaoAgente bring it back. The list's WHERE wants both columns null, so the
// agent is gone once ReabreAgentes has run.
void TF_Entidade2_Cliente::SpeedButton3Click(ui::Component*) {
  if (!SpeedButton3->Enabled() || Q_ClienteRepresentante.IsEmpty()) return;
  if (!PodeManterAgentes()) ui::Abort();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Date and user come from the database, not from the workstation, so the stamps follow one
  // clock.
  auto q = Sessao().Prepare("Select SYSDATE, USER From Dual");
  q.Step();
  Q_ClienteRepresentante.Edit();
  Q_ClienteRepresentante.FieldByName("DATA_EXCLUSAO").SetValue(q.Column(0));
  Q_ClienteRepresentante.FieldByName("USUARIO_EXCLUSAO").SetValue(q.Column(1));
  Q_ClienteRepresentante.Post();
  GravaJa(Q_ClienteRepresentante);
  ReabreAgentes();
}

void TF_Entidade2_Cliente::SpeedButton17Click(ui::Component*) {
  if (Q_ClienteRepresentante.IsEmpty() || !F_Entidade2_Detalhe) return;
  const int agente = static_cast<int>(Q_ClienteRepresentante.FieldByName("ID_ENTIDADE").AsInteger());
  // Read before the detail form is prepared for the agent, so that Volta is given the client's id.
  const int cliente = static_cast<int>(Entidade().FieldByName("ID_ENTIDADE").AsInteger());
  // The client's entity comes back whatever happens in between.
  struct Volta {
    // The destructor covers both the return taken when there is no opener and an exception from
    // the opener. It tests the form again, in case it has gone meanwhile, and lets no exception
    // out.
    int id;
    ~Volta() {
      try {
        if (F_Entidade2_Detalhe) F_Entidade2_Detalhe->PreparaDetalhe(id, false);
      } catch (...) {
      }
    }
  } volta{cliente};
  F_Entidade2_Detalhe->PreparaDetalhe(agente, false);
  if (!AbreRepresentanteSomenteLeitura()) {
    FuncaoNaoDisponivel("Detalhes");
    return;
  }
  AbreRepresentanteSomenteLeitura()(this);
}

// Brings back an excluded link instead of inserting a second one. True means the pending insert
// was cancelled and the list reopened, so the caller has nothing left to post; false means there
// was nothing to revive or the list was not inserting. If agent 31 was excluded from client 500
// and is added again, the old row loses its stamp.
bool TF_Entidade2_Cliente::AtualizaDataExclusaoAgente(double codigoRepresentante, double codigoCliente) {
  // With several excluded links for the same pair MAX picks the highest id; with none it gives
  // null.
  const db::Value id = Sessao().QueryValue(
      "SELECT MAX(ID_CLIENTE_REPRESENTANTE) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"
      " AND CODIGO_CLIENTE = :C AND DATA_EXCLUSAO IS NOT NULL",
      {{"R", db::Value(codigoRepresentante)}, {"C", db::Value(codigoCliente)}});
  if (id.IsNull() || Q_ClienteRepresentante.State() != db::DataSetState::Insert) return false;
  db::Database& base = DataModule_Library->Database1;
  if (!base.InTransaction()) base.StartTransaction();
  try {
    // The stamp is tested again here, so a row revived since the read is left alone.
    Sessao().ExecuteWith("UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL"
                         " WHERE ID_CLIENTE_REPRESENTANTE = :ID AND DATA_EXCLUSAO IS NOT NULL",
                         {{"ID", id}});
    base.Commit();
  } catch (...) {
    // Cancel comes after the commit, so when the failure reaches the caller the insert is still
    // pending.
    if (base.InTransaction()) base.Rollback();
    throw;
  }
  // The pending insert goes: the old link is back.
  Q_ClienteRepresentante.Cancel();
  // Reopened for the given client so that the revived row, which passes the WHERE again, appears
  // in the list.
  Q_ClienteRepresentante.Close();
  Q_ClienteRepresentante.ParamByName("CODIGO_CLIENTE").SetValue(db::Value(codigoCliente));
  Q_ClienteRepresentante.Open();
  return true;
}
