#include "registry/U_Entidade2_Cliente_Informacao.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Informacao::TF_Entidade2_Cliente_Informacao(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cliente_Informacao") {
  SetCaption("Cliente Informações");
  SetClientSize(500, 170);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  int y = 8;
  auto linha = [&](const char* rotulo, const char* nomeEdit, const char* nomeBotao, const char* nomeDescricao,
                   ui::DBEdit*& edit, ui::SpeedButton*& botao, ui::DBEdit*& descricao) {
    auto* l = new ui::Label(this, std::string("lb") + nomeEdit, corpo);
    l->SetCaption(rotulo);
    l->SetBounds(8, y, 150, 14);
    edit = new ui::DBEdit(this, nomeEdit, corpo);
    edit->SetBounds(8, y + 16, 90, 21);
    botao = new ui::SpeedButton(this, nomeBotao, corpo);
    botao->SetCaption("...");
    botao->SetHint("Pesquisar (F3)");
    botao->SetBounds(100, y + 16, 23, 21);
    descricao = new ui::DBEdit(this, nomeDescricao, corpo);
    descricao->SetBounds(126, y + 16, 364, 21);
    descricao->SetReadOnly(true);
    descricao->SetTabStop(false);
    y += 44;
  };
  linha("Fornecedor", "DBEdit1", "SpeedButton3", "dbeRazaoSocial", DBEdit1, SpeedButton3, dbeRazaoSocial);
  linha("Tipo Informação", "DBEdit2", "SpeedButton1", "dbeDescricao", DBEdit2, SpeedButton1, dbeDescricao);
  linha("Valor", "DBEdit3", "b_valor", "dbeDescricaoValor", DBEdit3, b_valor, dbeDescricaoValor);
  FirstTabField = DBEdit1;
  OnShow = ui::Handler(this, &TF_Entidade2_Cliente_Informacao::FormShow);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Informacao::SpeedButton3Click);
  DBEdit1->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Informacao::DBEdit1Exit);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Informacao::SpeedButton1Click);
  DBEdit2->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Informacao::DBEdit2Exit);
  b_valor->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Informacao::b_valorClick);
  DBEdit3->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Informacao::DBEdit3Exit);
  const std::pair<ui::DBEdit*, ui::SpeedButton*> pares[] = {
      {DBEdit1, SpeedButton3}, {DBEdit2, SpeedButton1}, {DBEdit3, b_valor}};
  for (const auto& [e, b] : pares) {
    ui::SpeedButton* botao = b;
    e->OnKeyDown = [this, botao](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3 || !botao->Enabled()) return;
      key = 0;
      ui::Dispatch(this, [botao] { botao->OnClick(botao); });
    };
  }
}

void TF_Entidade2_Cliente_Informacao::Liga(db::Query& q) {
  if (DS_Informacao.GetDataSet() == &q) return;
  DS_Informacao.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS_Informacao, "CODIGO_FORNECEDOR"));
  dbeRazaoSocial->SetField(ui::BindField(&DS_Informacao, "RAZAO_SOCIAL"));
  DBEdit2->SetField(ui::BindField(&DS_Informacao, "ID_TIPO_INFORMACAO"));
  dbeDescricao->SetField(ui::BindField(&DS_Informacao, "DESCRICAO"));
  DBEdit3->SetField(ui::BindField(&DS_Informacao, "VALOR"));
  dbeDescricaoValor->SetField(ui::BindField(&DS_Informacao, "DESCRICAO_VALOR"));
}

bool TF_Entidade2_Cliente_Informacao::Editando() const {
  if (!MainTable) return false;
  const auto s = MainTable->State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_Cliente_Informacao::HabilitaChave(bool habilita) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, SpeedButton3, DBEdit2, SpeedButton1})
    c->SetEnabled(habilita);
}

void TF_Entidade2_Cliente_Informacao::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  HabilitaChave(MainTable && MainTable->State() == db::DataSetState::Insert);
}

void TF_Entidade2_Cliente_Informacao::SpeedButton3Click(ui::Component*) {
  if (!SpeedButton3->Enabled() || !MainTable) return;
  const db::Value v = PesquisaPorPalavra(GetApplication(),
      "Select CODIGO_FORNECEDOR \"Código\", Razao_social \"Razão Social\" From TALVO_MAT.FORNECEDOR"
      " Where Razao_social Like :WordSearch",
      1);
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_FORNECEDOR").SetValue(v);
  DBEdit1Exit(DBEdit1);
}

void TF_Entidade2_Cliente_Informacao::DBEdit1Exit(ui::Component*) {
  if (!Editando()) return;
  MainTable->FieldByName("RAZAO_SOCIAL")
      .SetValue(BuscaCampo("TALVO_MAT.Fornecedor", "Razao_Social", "CODIGO_FORNECEDOR",
                           MainTable->FieldByName("CODIGO_FORNECEDOR").Value()));
}

void TF_Entidade2_Cliente_Informacao::SpeedButton1Click(ui::Component*) {
  if (!SpeedButton1->Enabled() || !MainTable) return;
  const db::Value v = PesquisaPorPalavra(GetApplication(),
      "Select ID_TIPO_INFORMACAO \"Código\", Descricao \"Descrição\" From TALVO_FIN.TIPO_INFORMACAO"
      " Where Descricao Like :WordSearch",
      1);
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("ID_TIPO_INFORMACAO").SetValue(v);
  DBEdit2Exit(DBEdit2);
}

void TF_Entidade2_Cliente_Informacao::DBEdit2Exit(ui::Component*) {
  if (!Editando()) return;
  MainTable->FieldByName("DESCRICAO")
      .SetValue(BuscaCampo("TALVO_FIN.tipo_informacao", "descricao", "ID_TIPO_INFORMACAO",
                           MainTable->FieldByName("ID_TIPO_INFORMACAO").Value()));
}

void TF_Entidade2_Cliente_Informacao::b_valorClick(ui::Component*) {
  if (!MainTable) return;
  const db::Value v = PesquisaPorPalavra(GetApplication(),
                                         "Select valor \"Valor\", Descricao \"Descrição\"\n"
                                         "  From TALVO_FIN.tipo_informacao_valor \n"
                                         " Where descricao Like :WordSearch\n"
                                         "   and id_tipo_informacao = :id_tipo_informacao ",
                                         1, {{"id_tipo_informacao", MainTable->FieldByName("ID_TIPO_INFORMACAO").Value()}});
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("VALOR").SetValue(v);
  DBEdit3Exit(DBEdit3);
}

void TF_Entidade2_Cliente_Informacao::DBEdit3Exit(ui::Component*) {
  if (!Editando()) return;
  db::Connection& s = DataModule_Library->Database1.Session();
  const db::Value tipo = MainTable->FieldByName("ID_TIPO_INFORMACAO").Value();
  const db::Value valor = MainTable->FieldByName("VALOR").Value();
  MainTable->FieldByName("DESCRICAO_VALOR")
      .SetValue(s.QueryValue("SELECT MAX(DESCRICAO) FROM TALVO_FIN.TIPO_INFORMACAO_VALOR WHERE VALOR = :V"
                             " AND ID_TIPO_INFORMACAO = :T",
                             {{"V", valor}, {"T", tipo}}));
  if (ValorPermitidoTipoInformacao(tipo, valor)) return;
  ui::MessageDlg("Valor inválido para este tipo de informação !", ui::mtError, ui::mbOK);
  ui::Abort();
}

bool ValorPermitidoTipoInformacao(const db::Value& tipo, const db::Value& valor) {
  db::Connection& s = DataModule_Library->Database1.Session();
  if (s.QueryValue("SELECT NVL(MAX(RESTRICAO_VALOR), 0) FROM TALVO_FIN.TIPO_INFORMACAO WHERE ID_TIPO_INFORMACAO = :T",
                   {{"T", tipo}})
          .AsInteger() != 1)
    return true;
  return s.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TIPO_INFORMACAO_VALOR WHERE VALOR = :V AND ID_TIPO_INFORMACAO = :T",
                      {{"V", valor}, {"T", tipo}})
             .AsInteger() > 0;
}
