#include "edoc/U_Inutilizacao_CTe.h"

#include <QString>
#include <cstdio>

#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/U_eDoc_Servico.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

std::string Limpo(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

constexpr const char* kEmitentes =
    "SELECT E.CODIGO_ENTIDADE EMITENTE, E.NOME, E.ID_ENTIDADE FROM TALVO_VEN.ENTIDADE E "
    "JOIN TALVO_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = E.ID_ENTIDADE WHERE T.GERAR_CONHECIMENTO_TRANSPORTE = 1";

ui::Edit* Campo(ui::Component* owner, const char* nome, const char* rotulo, QWidget* pai, int x, int y, int w) {
  auto* l = new ui::Label(owner, std::string("lbl") + nome, pai);
  l->SetCaption(rotulo);
  l->SetBounds(x, y, w, 16);
  auto* e = new ui::Edit(owner, nome, pai);
  e->SetBounds(x, y + 18, w, 22);
  return e;
}

}  // namespace

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(ui::Component* owner) : TF_DetailGrid5(owner, "F_Inutilizacao_CTe") {
  SetCaption("Inutilização CTe");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(760, 460);
  B_Novo->SetVisible(false);
  Novo1->Visible = false;
  B_Grava->SetCaption("&Inutilizar");
  B_Grava->SetHint("Inutiliza faixa de numeração");
  auto* entrada = new ui::Panel(this, "pnlEntrada", this);
  entrada->SetAlign(ui::Align::Top);
  entrada->SetHeight(150);
  auto* le = new ui::Label(this, "lblEmpresa", entrada);
  le->SetCaption("Empresa");
  le->SetBounds(8, 8, 200, 16);
  cmbEmpresa = new ui::ComboBox(this, "cmbEmpresa", entrada);
  cmbEmpresa->SetStyle(ui::ComboStyle::DropDownList);
  cmbEmpresa->SetBounds(8, 26, 360, 22);
  edtEmitente = Campo(this, "edtEmitente", "Emitente", entrada, 380, 8, 80);
  sbEmitente = new ui::SpeedButton(this, "sbEmitente", entrada);
  sbEmitente->SetCaption("...");
  sbEmitente->SetBounds(462, 26, 24, 22);
  lblNomeEmitente = new ui::Label(this, "lblNomeEmitente", entrada);
  lblNomeEmitente->SetBounds(492, 30, 260, 16);
  edtSerie = Campo(this, "edtSerie", "Série", entrada, 8, 54, 60);
  edtFaixaInicial = Campo(this, "edtFaixaInicial", "Faixa Inicial", entrada, 80, 54, 100);
  edtFaixaFinal = Campo(this, "edtFaixaFinal", "Faixa Final", entrada, 192, 54, 100);
  edtMotivo = Campo(this, "edtMotivo", "Motivo", entrada, 8, 100, 740);
  edtMotivo->SetMaxLength(60);
  FirstTabField = edtSerie;

  Q_Inutilizacoes.SetDatabase(&DataModule_Library->Database1);
  Q_Inutilizacoes.SQL().SetText(
      "SELECT SERIE, NUMERO_INICIAL, NUMERO_FINAL, SUBSTR(MOTIVO, 1, 250) MOTIVO_FORMATADO, DATA_CRIACAO, "
      "NUMERO_PROTOCOLO, USUARIO_CRIACAO FROM TALVO_FIS.CTE_INUTILIZACAO WHERE ID_ENTIDADE_EMIT = :id_entidade_emit "
      "AND NUMERO_PROTOCOLO IS NOT NULL ORDER BY DATA_CRIACAO DESC, ID_CTE_INUTILIZACAO DESC");
  cxGridInutilizacoes = new ui::GridTableView(this, "cxGridInutilizacoes", this);
  cxGridInutilizacoes->SetAlign(ui::Align::Client);
  struct Col {
    const char* campo;
    const char* titulo;
    int largura;
  };
  for (const Col& c : {Col{"SERIE", "Série", 50}, Col{"NUMERO_INICIAL", "Faixa Inicial", 85},
                       Col{"NUMERO_FINAL", "Faixa Final", 85}, Col{"MOTIVO_FORMATADO", "Motivo", 240},
                       Col{"DATA_CRIACAO", "Data", 120}, Col{"NUMERO_PROTOCOLO", "Protocolo", 120},
                       Col{"USUARIO_CRIACAO", "Usuário", 90}}) {
    auto* col = new ui::GridColumn(this, std::string("cxGridInutilizacoes") + c.campo, cxGridInutilizacoes, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetReadOnly(true);
  }
  cxGridInutilizacoes->SetDataSource(&DS_Inutilizacoes);
  OnShow = ui::Handler(this, &TF_Inutilizacao_CTe::FormShow);
  B_Grava->OnClick = ui::Handler(this, &TF_Inutilizacao_CTe::B_GravaClick);
  edtEmitente->OnExit = ui::Handler(this, &TF_Inutilizacao_CTe::edtEmitenteExit);
  cmbEmpresa->OnChange = ui::Handler(this, &TF_Inutilizacao_CTe::cmbEmpresaChange);
  sbEmitente->OnClick = ui::Handler(this, &TF_Inutilizacao_CTe::sbEmitenteClick);
  edtEmitente->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) sbEmitente->Click();
  };
}

int TF_Inutilizacao_CTe::EmpresaEscolhida() const {
  const int i = cmbEmpresa->ItemIndex();
  return i >= 0 && i < static_cast<int>(empresas_.size()) ? empresas_[static_cast<size_t>(i)] : 0;
}

void TF_Inutilizacao_CTe::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA IN "
      "(SELECT CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS) ORDER BY CODIGO_EMPRESA");
  q.Open();
  std::vector<std::string> itens;
  empresas_.clear();
  int atual = -1;
  for (q.First(); !q.Eof(); q.Next()) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "%02lld", static_cast<long long>(q.Fields(0).AsInteger()));
    itens.push_back(std::string("(") + codigo + ") " + q.Fields(1).AsString());
    empresas_.push_back(static_cast<int>(q.Fields(0).AsInteger()));
    if (empresas_.back() == EmpresaAtual()) atual = static_cast<int>(empresas_.size()) - 1;
  }
  cmbEmpresa->SetItems(itens);
  cmbEmpresa->SetItemIndex(atual);
  if (vEmitente != 0) {
    edtEmitente->SetText(db::FormatNumber(vEmitente));
    edtEmitenteExit(edtEmitente);
  } else {
    setarEmitenteDefault();
  }
}

void TF_Inutilizacao_CTe::cmbEmpresaChange(ui::Component*) {
  edtEmitente->SetText("");
  setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::setarEmitenteDefault() {
  const db::Value v = Sessao().QueryValue(
      "SELECT MIN(E.CODIGO_ENTIDADE) FROM TALVO_VEN.ENTIDADE E JOIN TALVO_VEN.TRANSPORTADORA T "
      "ON T.ID_ENTIDADE = E.ID_ENTIDADE JOIN TALVO_FIS.EMPRESA EM ON TALVO.SO_NUMERO(EM.CGC) = "
      "TALVO.SO_NUMERO(E.CPF_CNPJ) WHERE T.GERAR_CONHECIMENTO_TRANSPORTE = 1 AND EM.CODIGO_EMPRESA = :empresa",
      {{"empresa", EmpresaEscolhida()}});
  if (!v.IsNull() && Limpo(edtEmitente->Text()).empty()) edtEmitente->SetText(db::FormatNumber(v.AsFloat()));
  edtEmitenteExit(edtEmitente);
}

void TF_Inutilizacao_CTe::edtEmitenteExit(ui::Component*) {
  vIdEmitente = 0;
  lblNomeEmitente->SetCaption("");
  const std::string codigo = Limpo(edtEmitente->Text());
  double c = 0;
  // A blank code chooses no emitter; a code that is no number is refused, not read as none.
  if (!codigo.empty() && !db::TryStrToFloat(codigo, c)) {
    atualizaGrid();
    NumeroCampo(codigo, "Emitente", db::NumberGrouping::None, edtEmitente);
  }
  if (c != 0) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(std::string(kEmitentes) + " AND E.CODIGO_ENTIDADE = :codigo");
    q.ParamByName("codigo").SetAsFloat(c);
    q.Open();
    if (!q.IsEmpty()) {
      vIdEmitente = q.FieldByName("ID_ENTIDADE").AsFloat();
      lblNomeEmitente->SetCaption(q.FieldByName("NOME").AsString());
    }
  }
  atualizaGrid();
}

void TF_Inutilizacao_CTe::sbEmitenteClick(ui::Component*) {
  if (F_PesquisaGlobal5) {
    const db::Value v = F_PesquisaGlobal5->Open(std::string(kEmitentes) + " ORDER BY E.NOME", 1, 2, 3,
                                                pgWordSearch, "");
    if (!v.IsNull()) edtEmitente->SetText(db::FormatNumber(v.AsFloat()));
  }
  edtEmitenteExit(edtEmitente);
}

void TF_Inutilizacao_CTe::atualizaGrid() {
  Q_Inutilizacoes.Close();
  Q_Inutilizacoes.ParamByName("id_entidade_emit").SetAsFloat(vIdEmitente);
  Q_Inutilizacoes.Open();
}

void TF_Inutilizacao_CTe::B_GravaClick(ui::Component*) {
  if (ui::MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  inutiliza();
}

void TF_Inutilizacao_CTe::inutiliza() {
  VerificaFaixaInutilizacao(edtFaixaInicial->Text(), edtFaixaFinal->Text(), edtSerie->Text(), true, vIdEmitente,
                            edtMotivo->Text());
  const int empresa = EmpresaEscolhida();
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.MENSAGEIRO, "
        "(SELECT TALVO.SO_NUMERO(ENT.CPF_CNPJ) FROM TALVO_VEN.ENTIDADE ENT WHERE ENT.ID_ENTIDADE = :emitente) CNPJ "
        "FROM TALVO_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = :empresa");
    q.ParamByName("empresa").SetAsInteger(empresa);
    q.ParamByName("emitente").SetAsFloat(vIdEmitente);
    q.Open();
    if (q.IsEmpty())
      throw std::runtime_error("Parâmetros não cadastrados para empresa " + std::to_string(empresa) +
                               "! Por Favor verifique!");
    if (q.FieldByName("MENSAGEIRO").AsString() != "M")
      throw std::runtime_error(
          "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o serviço de "
          "Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001");
    const std::string ano = q.FieldByName("ANO").AsString(), cnpj = q.FieldByName("CNPJ").AsString();
    const std::string serie = Limpo(edtSerie->Text()), inicial = Limpo(edtFaixaInicial->Text()),
                      final = Limpo(edtFaixaFinal->Text()), motivo = edtMotivo->Text();
    TConexaoManagerEdoc conexao;
    if (!conexao.ConfiguraConexaoManager(empresa, cnpj, "Atenção")) ui::Abort();
    const std::string arquivo = "Ano=" + ano + "\r\ncnpj=" + cnpj + "\r\nSerie=" + serie + "\r\nCTIni=" + inicial +
                                "\r\nCTFin=" + final + "\r\nJustificativa=" + motivo;
    const std::string retorno = conexao.Envia(
        "/ManagerAPIWeb/cte/inutiliza",
        net::CorpoCampos({{"Ano", ano, true}, {"cnpj", cnpj, true}, {"Serie", serie, true}, {"CTIni", inicial, true},
                          {"CTFin", final, true}, {"Justificativa", motivo, true}, {"arquivo", arquivo, true}}));
    ValidaRetornoServicoInutilizacao(retorno);
    DivideRetornoServicoInutilizacao(retorno, true, vProtocolo, vRetorno);
    Sessao().ExecuteWith(
        "INSERT INTO TALVO_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
        "DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT) VALUES "
        "(TALVO_FIS.SQ_CTE_INUTILIZACAO.NEXTVAL, :serie, :inicial, :final, SYSDATE, USER, :motivo, :empresa, "
        ":protocolo, :emitente)",
        {{"serie", db::Value(serie)},
         {"inicial", db::Value(NumeroCampo(inicial, "Faixa Inicial"))},
         {"final", db::Value(NumeroCampo(final, "Faixa Final"))},
         {"motivo", db::Value(motivo)},
         {"empresa", db::Value(empresa)},
         {"protocolo", db::Value(vProtocolo)},
         {"emitente", db::Value(vIdEmitente)}});
    ui::MessageDlg(vRetorno, ui::mtInformation, ui::mbOK);
    for (ui::Edit* e : {edtSerie, edtFaixaInicial, edtFaixaFinal, edtMotivo}) e->SetText("");
    atualizaGrid();
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Problemas ao inutilizar faixa de numeração!\r") + e.what(), ui::mtError, ui::mbOK);
  }
}
