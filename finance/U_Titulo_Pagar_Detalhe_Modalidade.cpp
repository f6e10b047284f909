#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Banco.h"

#include <QString>
#include <memory>

#include "finance/ChavePix.h"
#include "finance/CodigoBarrasPagamento.h"
#include "finance/ModalidadeFormas.h"
#include "finance/ModalidadeListasBanco.h"
#include "finance/ModalidadePagamento.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
bool EmEdicao(const db::DataSet* d) {
  return d && (d->State() == db::DataSetState::Insert || d->State() == db::DataSetState::Edit);
}

struct PaginaBanco {
  int banco;
  const char* leiaute;  // nullptr: any; "CNAB 240" or "!CNAB 240" for Bradesco's two pages
  const char* nome;
  const char* titulo;
};
const PaginaBanco kPaginas[] = {
    {1, nullptr, "TabBrasil", "Banco do Brasil"},   {33, nullptr, "TabSantander", "Santander"},
    {41, nullptr, "tabBanrisul", "Banrisul"},       {237, "!CNAB 240", "TabBradesco", "Bradesco"},
    {237, "CNAB 240", "TabBradescoCNAB240", "Bradesco"}, {341, nullptr, "TabItau", "Itaú"},
    {356, nullptr, "TabReal", "Banco Real"},         {399, nullptr, "TabHSBC", "HSBC"},
    {409, nullptr, "TabUnibanco", "Unibanco"},       {422, nullptr, "tabSafra", "Safra"},
    {637, nullptr, "tabSofisa", "Sofisa"},           {745, nullptr, "TabCitibank", "CitiBank"},
    {756, nullptr, "TbSSicoob", "SICOOB"}};

std::unique_ptr<db::Query> Consulta(const std::string& sql, const db::Params& params) {
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText(sql);
  for (const db::Param& p : params) q->ParamByName(p.name).SetValue(p.value);
  q->Open();
  return q;
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Pagar_Detalhe_Modalidade") {
  SetCaption("Modalidade de Pagamento");
  SetClientSize(900, 560);
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(60);
  QWidget* p = Panel1->Widget();
  auto rotulo = [this, p](const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, p);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  rotulo("lblBancoModalidade", "Banco", 8, 6, 60);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", p);
  DBEdit2->SetBounds(8, 22, 50, 21);
  SpeedButton6 = new ui::SpeedButton(this, "SpeedButton6", p);
  SpeedButton6->SetCaption("...");
  SpeedButton6->SetHint("Pesquisa Banco");
  SpeedButton6->SetBounds(60, 22, 22, 21);
  DBText2 = new ui::DBText(this, "DBText2", p);
  DBText2->SetBounds(88, 24, 230, 17);
  SpeedButton7 = new ui::SpeedButton(this, "SpeedButton7", p);
  SpeedButton7->SetCaption("Cadastrar Bancos");
  SpeedButton7->SetBounds(322, 20, 120, 25);
  rotulo("lblValor", "Valor", 456, 6, 80);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", p);
  DBEdit1->SetBounds(456, 22, 110, 21);
  lblModalidade = rotulo("lblModalidade", "Modalidade", 580, 6, 200);
  DBTextModalidade = new ui::DBText(this, "DBTextModalidade", p);
  DBTextModalidade->SetBounds(580, 24, 310, 17);
  DBComboBox1 = nullptr;

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  PageControl1->setUsesScrollButtons(false);
  ui::TabSheet** paginas[] = {&TabBrasil, &TabSantander, &tabBanrisul, &TabBradesco, &TabBradescoCNAB240,
                              &TabItau,   &TabReal,      &TabHSBC,     &TabUnibanco, &tabSafra,
                              &tabSofisa, &TabCitibank,  &TbSSicoob};
  for (size_t i = 0; i < std::size(kPaginas); ++i) {
    *paginas[i] = new ui::TabSheet(this, kPaginas[i].nome, PageControl1);
    (*paginas[i])->SetCaption(kPaginas[i].titulo);
    (*paginas[i])->SetTabVisible(false);
  }

  CriaPaginas();
  B_Leitor = AddToolButton(*this, ToolBar1, "B_Leitor", "&Leitor");
  B_Leitor->SetHint("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)");
  PlaceBefore(B_Leitor, B_Sair);
  B_Leitor->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick);
  B_AtualizaCadForn = AddToolButton(*this, ToolBar1, "B_AtualizaCadForn", "&Atualizar Fornecedor");
  B_AtualizaCadForn->SetHint("Atualizar dados de conta corrente no cadastro do fornecedor");
  PlaceBefore(B_AtualizaCadForn, B_Leitor);
  B_AtualizaCadForn->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick);
  ComPortLeitor.OnPacote = [this](const std::string& p) {
    ui::Dispatch(this, [this, p] { ComDataPacketLeitorPacket(p); });
  };
  ComPortLeitor.OnEstado = [this](bool aberta) { LuzesLeitor(aberta); };

  OnShow = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::FormShow);
  DBEdit2->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit);
  SpeedButton6->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click);
  SpeedButton7->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton7Click);
  DBEdit2->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) SpeedButton6->Click();
  };
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
  ComPortLeitor.OnEstado = nullptr;
  ComPortLeitor.OnPacote = nullptr;
  ComPortLeitor.Fecha();
  if (F_Titulo_Pagar_Detalhe_Modalidade == this) F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

db::Field& TF_Titulo_Pagar_Detalhe_Modalidade::F(const char* campo) const { return MainTable->FieldByName(campo); }

void TF_Titulo_Pagar_Detalhe_Modalidade::Liga(db::DataSource* fonte) {
  DBEdit2->SetField(ui::BindField(fonte, "CODIGO_BANCO_MODALIDADE"));
  DBText2->SetField(ui::BindField(fonte, "BANCO_MODALIDADE"));
  DBEdit1->SetField(ui::BindField(fonte, "VALOR"));
  DBTextModalidade->SetField(ui::BindField(fonte, "DESCRICAO_MODALIDADE"));
  for (const auto& liga : ligacoes_) liga(fonte);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(ui::Component* sender) {
  FirstTabField = DBEdit2;
  if (F_Titulo_Pagar_Detalhe) MainTable = &F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
  if (!MainTable) return;
  TF_Titulo_Pagar* lista = F_Titulo_Pagar;
  B_Novo->SetEnabled(!lista || lista->utiliza_devolucao == 0);
  // A title paid to a third party keeps its supplier's registry as it is.
  const bool favorecido = lista && lista->Q_TituloPagar.Active() &&
                          !lista->Q_TituloPagar.FieldByName("CODIGO_FAVORECIDO").IsNull() &&
                          lista->Q_TituloPagar.FieldByName("CODIGO_FAVORECIDO").AsFloat() > 0;
  B_AtualizaCadForn->SetEnabled(!favorecido);
  if (MainTable->State() == db::DataSetState::Edit) leiaute_pagfor = F("LEIAUTE_PAGFOR").AsString();
  if (auto* pagador = Find<ui::Panel>("pnlPagadorItau")) pagador->SetVisible(false);
  LimpaCodBarBoleto();
  MostraTabBanco();
  TF_DetailGrid2::FormShow(sender);
  if (auto* pix = Find<ui::TabSheet>("TabPix")) pix->SetTabVisible(false);
  DefineModalidadeBB();
  AjustaLayoutModalidade();
  // The older Bradesco and HSBC pages take their kind's layout.
  LayoutFormaAbertura();
  const std::string modalidade = Trim(F("MODALIDADE_PAGAMENTO").IsNull() ? "" : F("MODALIDADE_PAGAMENTO").AsString());
  // A new row takes the supplier's account where it has none (a supplier without a row gives nothing;
  // a failing look-up reaches the error dialog).
  if (MainTable->State() == db::DataSetState::Insert && lista && lista->Q_TituloPagar.Active()) {
    const db::Value fornecedor = lista->Q_TituloPagar.FieldByName("CODIGO_FORNECEDOR").Value();
    const std::pair<const char*, const char*> contas[] = {{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"},
                                                          {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
                                                          {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
                                                          {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
                                                          {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"}};
    for (const auto& [coluna, doFornecedor] : contas)
      if (F(coluna).IsNull() || Trim(F(coluna).AsString()).empty())
        F(coluna).SetValue(BuscaCampo("TALVO_MAT.FORNECEDOR", doFornecedor, "CODIGO_FORNECEDOR", fornecedor));
  }
  // A PIX row pays no account.
  const bool editando = MainTable->State() == db::DataSetState::Edit;
  if (EmEdicao(MainTable) && (modalidade == "45" || (modalidade == "47" && editando))) {
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                          "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
      F(c).Clear();
    if (modalidade == "45") F("PIX_QRCODE").Clear();
    else for (const char* c : {"TIPO_CHAVE", "CHAVE_PIX"}) F(c).Clear();
  }
  if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado) {
    HabilitaControles(PageControl1, false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava,
                                                              B_AtualizaCadForn, B_Leitor})
      c->SetEnabled(false);
  }
  TravaContaFavorecido(favorecido);
  NovoCodBanco = F("CODIGO_BANCO_FORNECEDOR").IsNull() ? 0 : F("CODIGO_BANCO_FORNECEDOR").AsFloat();
  ConectaLeitor();
}

ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::PaginaDoBanco(double banco, const std::string& leiaute) const {
  const ui::TabSheet* const paginas[] = {TabBrasil, TabSantander, tabBanrisul, TabBradesco, TabBradescoCNAB240,
                                         TabItau,   TabReal,      TabHSBC,     TabUnibanco, tabSafra,
                                         tabSofisa, TabCitibank,  TbSSicoob};
  for (size_t i = 0; i < std::size(kPaginas); ++i) {
    if (kPaginas[i].banco != banco) continue;
    const char* l = kPaginas[i].leiaute;
    if (l && (l[0] == '!' ? leiaute == l + 1 : leiaute != l)) continue;
    return const_cast<ui::TabSheet*>(paginas[i]);
  }
  return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
  ui::TabSheet* escolhida = nullptr;
  if (MainTable && MainTable->Active() && !F("CODIGO_BANCO_MODALIDADE").IsNull())
    escolhida = PaginaDoBanco(F("CODIGO_BANCO_MODALIDADE").AsFloat(), leiaute_pagfor);
  for (int i = 0; i < PageControl1->PageCount(); ++i) {
    ui::TabSheet* t = PageControl1->Page(i);
    t->SetTabVisible(t == escolhida);
  }
  if (escolhida) PageControl1->SetActivePage(escolhida);
  V_ModalidadePagamento.clear();
  // Banrisul, Safra, Sofisa and SICOOB reopen their own lists first.
  if (BancoComListas(BancoModalidadeAtual())) AbreListasBanco();
  AjustaLayoutModalidade();
  AtualizaCodBarBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(ui::Component*) {
  if (!MainTable) return;
  const db::Field& banco = F("CODIGO_BANCO_MODALIDADE");
  if (!banco.IsNull() && banco.AsFloat() != 0) {
    // 1. The favoured party's bank: the row's stored one, else the supplier's, else one active account's.
    if (EmEdicao(MainTable)) {
      const db::Value v =
          BancoFornecedorPadrao(F("SEQUENCIAL_TITULO_PAGAR").Value(), F("ID_TITULO_PAGAR_MODALIDADE").Value());
      if (!v.IsNull()) {
        db::Field& favorecido = F("CODIGO_BANCO_FORNECEDOR");
        if (MainTable->State() == db::DataSetState::Edit || favorecido.IsNull()) favorecido.SetValue(v);
        F("BANCO_CREDITO").SetValue(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", favorecido.Value()));
      }
    }
    // 2. The paying bank's name and layout, among the banks with electronic payment.
    auto b = Consulta(
        "SELECT /*PRG #6018 */ NOME, LEIAUTE_PAGFOR FROM TALVO_FIN.BANCO"
        " WHERE CODIGO_BANCO = :BANCO AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL",
        {{"BANCO", banco.Value()}});
    const std::string nome = b->IsEmpty() ? std::string() : b->FieldByName("NOME").AsString();
    leiaute_pagfor = b->IsEmpty() ? std::string() : b->FieldByName("LEIAUTE_PAGFOR").AsString();
    if (EmEdicao(MainTable)) {
      F("BANCO_MODALIDADE").SetAsString(nome);
      F("LEIAUTE_PAGFOR").SetAsString(leiaute_pagfor);
    }
    // 3. A bank without electronic payment (or without layout) is refused.
    if (Trim(leiaute_pagfor).empty()) {
      ui::MessageDlg("Banco não Localizado! Por favor, verifique!", ui::mtError, ui::mbOK);
      for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Page(i)->SetTabVisible(false);
      if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
      ui::Abort();
    }
  }
  MostraTabBanco();
}

db::Value TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBanco(bool soPagamentoEletronico) {
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  struct Libera {
    TF_PesquisaGlobal* p;
    ~Libera() { ui::Free(p); }
  } libera{dlg};
  dlg->Query.Close();
  dlg->Query.SQL().SetText(std::string("SELECT /*PRG #6018 */ B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO B"
                                       " WHERE B.NOME LIKE :WordSearch") +
                           (soPagamentoEletronico ? " AND B.REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL" : ""));
  dlg->ResultField = 2;
  dlg->WordSearch = true;
  return dlg->Open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(ui::Component*) {
  if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
  const db::Value r = PesquisaBanco(true);
  if (r.IsNull()) return;
  if (!EmEdicao(MainTable)) MainTable->Edit();
  F("CODIGO_BANCO_MODALIDADE").SetValue(r);
  DBEdit2Exit(SpeedButton6);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton7Click(ui::Component*) {
  F_Banco = ui::Form::Create<TF_Banco>(this);
  struct Libera {
    ~Libera() {
      ui::Free(F_Banco);
      F_Banco = nullptr;
    }
  } libera;
  F_Banco->ShowModal();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
  if (MainTable && !F("CODIGO_BANCO_MODALIDADE").IsNull() && F("CODIGO_BANCO_MODALIDADE").AsFloat() == 41 &&
      !ChecaPixBanrisul(*MainTable))
    ui::Abort();
  // A PIX transfer's key is checked before anything is posted.
  if (MainTable && !F("MODALIDADE_PAGAMENTO").IsNull() && F("MODALIDADE_PAGAMENTO").AsString() == "45") {
    const std::string erro = ErroChavePix(F("TIPO_CHAVE").IsNull() ? "" : F("TIPO_CHAVE").AsString(),
                                          F("CHAVE_PIX").IsNull() ? "" : F("CHAVE_PIX").AsString());
    if (!erro.empty()) {
      ui::MessageDlg(erro, ui::mtError, ui::mbOK);
      ui::Abort();
    }
  }
  // The tool bar takes no focus, so the bar-code edit may not have been left: its slip is checked here.
  if (MainTable && EmEdicao(MainTable)) ConfereCodBarBoleto();
  TF_DetailGrid2::Grava();
}
