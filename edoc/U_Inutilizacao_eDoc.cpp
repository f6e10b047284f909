/*
 * Voids a range of invoice numbers and keeps the register of the ranges voided. The constructor
 * builds the form and its query, and showing the form reads the register for the current company
 * and mode. A confirmed click runs the entry checks, looks up the year, the tax number and the
 * route, and sends the range to the native manager or to the document-manager service. Both routes
 * end by storing the range from the boxes, reading the register anew and clearing the boxes, in
 * that order. The functions outside the class take their input as arguments, so they depend on no
 * particular form.
 */
#include "edoc/U_Inutilizacao_eDoc.h"

#include <QString>
#include <cmath>

#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Servico.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

std::string Limpo(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// The conversion goes through Unicode text, so accented letters are capitalised too, which a
// byte-by-byte conversion of UTF-8 would miss.
std::string Maiusc(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// Does not return: once the box is closed, Abort raises ui::EAbort, so the checks that call it
// need no return of their own.
void Erro(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  ui::Abort();
}

ui::Label* Rotulo(ui::Component* owner, const char* nome, const char* texto, QWidget* pai, int x, int y) {
  auto* l = new ui::Label(owner, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, 110, 16);
  return l;
}

ui::Edit* Campo(ui::Component* owner, const char* nome, QWidget* pai, int x, int y, int w) {
  auto* e = new ui::Edit(owner, nome, pai);
  e->SetBounds(x, y, w, 22);
  return e;
}

}  // namespace

void ValidaRetornoServicoInutilizacao(const std::string& retorno) {
  // The capitalised copy serves the search for "REJEICAO"; "EXCEPTION" is sought in the reply as
  // received, so there only capitals count.
  const std::string m = Maiusc(retorno);
  if (retorno.find("EXCEPTION") == std::string::npos && m.find("REJEICAO") == std::string::npos &&
      m.find("|102|") != std::string::npos)
    return;
  std::string resto = retorno;
  // "EXCEPTION,Tipo,Falha, tente" gives "Falha, tente": later commas stay. With one comma the text
  // after it is raised, and with none the whole reply.
  for (int i = 0; i < 2; ++i) {
    const size_t v = resto.find(',');
    if (v != std::string::npos) resto = resto.substr(v + 1);
  }
  throw std::runtime_error(resto);
}

// "123|102|Aceito, lote 5" gives protocol "123" in both modes. The rest is " lote 5" for an NF-e,
// leading blank included, and "Aceito, lote 5" for a CT-e.
void DivideRetornoServicoInutilizacao(const std::string& retorno, bool cte, std::string& protocolo,
                                      std::string& resto) {
  std::string t = Limpo(retorno);
  for (char& c : t)
    if (c == '|' || c == ';') c = ' ';
  const size_t b = t.find(' ');
  // Without a blank, substr takes the whole text as the protocol and the rest stays empty.
  protocolo = t.substr(0, b);
  t = b == std::string::npos ? std::string() : t.substr(b + 1);
  const size_t corte = t.find(cte ? ' ' : ',');
  resto = corte == std::string::npos ? t : t.substr(corte + 1);
}

// An invoice number of the range: a mistyped one is refused naming its box.
static double NumeroInteiroCampo(const std::string& texto, const char* campo) {
  const double v = NumeroCampo(texto, campo);
  // 12 and 12.0 pass and 12.5 is refused. Abort leaves by an exception, so the refusing path
  // returns no value.
  if (v == std::trunc(v)) return v;
  ui::MessageDlg(MensagemNumeroInvalido(texto, campo), ui::mtWarning, ui::mbOK);
  ui::Abort();
}

void VerificaFaixaInutilizacao(const std::string& inicial, const std::string& final, const std::string& serie,
                               bool exigeEmitente, double emitente, const std::string& motivo) {
  if (Limpo(inicial).empty()) Erro("O Campo faixa inicial deve ser preenchido!");
  if (Limpo(final).empty()) Erro("O Campo faixa final deve ser preenchido!");
  if (Limpo(serie).empty()) Erro("O Campo Série deve ser preenchido!");
  if (exigeEmitente && emitente <= 0) Erro("O Emitente deve ser preenchido!");
  const double a = NumeroInteiroCampo(Limpo(inicial), "Faixa Inicial");
  const double b = NumeroInteiroCampo(Limpo(final), "Faixa Final");
  // Equal ends are a valid range of one number: 10 to 10 passes, 10 to 9 stops.
  if (b < a) {
    ui::MessageDlg("O campo faixa inicial não pode ser maior que o campo faixa final!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // QString counts an accented letter once, where the UTF-8 string holds two bytes for it: 14
  // characters are refused and 15 pass.
  if (QString::fromStdString(motivo).length() < 15)
    Erro("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
}

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(ui::Component* owner) : TF_DetailGrid5(owner, "F_Inutilizacao_eDoc") {
  SetCaption("Inutilização");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(760, 430);
  B_Novo->SetVisible(false);
  Novo1->Visible = false;
  B_Grava->SetCaption("&Inutilizar");
  B_Grava->SetHint("Inutiliza faixa de numeração");
  auto* entrada = new ui::Panel(this, "pnlEntrada", this);
  entrada->SetAlign(ui::Align::Top);
  entrada->SetHeight(110);
  Rotulo(this, "lblSerie", "Série", entrada, 8, 8);
  edtSerie = Campo(this, "edtSerie", entrada, 8, 26, 60);
  edtSerie->SetMaxLength(3);
  Rotulo(this, "lblFaixaInicial", "Faixa Inicial", entrada, 80, 8);
  edtFaixaInicial = Campo(this, "edtFaixaInicial", entrada, 80, 26, 100);
  Rotulo(this, "lblFaixaFinal", "Faixa Final", entrada, 192, 8);
  edtFaixaFinal = Campo(this, "edtFaixaFinal", entrada, 192, 26, 100);
  Rotulo(this, "lblOperacao", "Operação", entrada, 304, 8);
  cmbOperacao = new ui::ComboBox(this, "cmbOperacao", entrada);
  cmbOperacao->SetStyle(ui::ComboStyle::DropDownList);
  cmbOperacao->SetItems({"0 - Entrada", "1 - Saída"});
  // The list index itself is what Registra stores as INDICADOR_OPERACAO, so the items must keep
  // the order 0, 1.
  cmbOperacao->SetItemIndex(1);
  cmbOperacao->SetBounds(304, 26, 120, 22);
  // The operation changes by mouse only: a key pressed on the list does not move it.
  cmbOperacao->OnKeyDown = [](ui::Component*, int& key, int) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape) key = 0;
  };
  Rotulo(this, "lblMotivo", "Motivo", entrada, 8, 56);
  edtMotivo = Campo(this, "edtMotivo", entrada, 8, 74, 740);
  // The register keeps the first 60 characters of the justification.
  edtMotivo->SetMaxLength(60);
  FirstTabField = edtSerie;

  Q_Inutilizacoes.SetDatabase(&DataModule_Library->Database1);
  // The mode parameter works twice: at 1 it forces the route shown to 'M' and keeps only ranges of
  // the company's service series, at 0 it leaves both alone. The outer joins keep ranges of a
  // company without parameter rows in mode 0. Ranges created in the same second are ordered by
  // their id.
  Q_Inutilizacoes.SQL().SetText(
      "SELECT I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO, I.DATA_CRIACAO, "
      "I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.INDICADOR_OPERACAO, "
      "DECODE(:nota_servico_eletronica, 1, 'M', P.MENSAGEIRO) MENSAGEIRO "
      "FROM TALVO_MAT.INUTILIZACAO_NFE I LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = I.CODIGO_EMPRESA "
      "LEFT JOIN TALVO_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = I.CODIGO_EMPRESA "
      "WHERE I.CODIGO_EMPRESA = :codigo_empresa AND I.NUMERO_PROTOCOLO IS NOT NULL "
      "AND (:nota_servico_eletronica = 0 OR I.SERIE = V.SERIE_NFSE) ORDER BY I.DATA_CRIACAO DESC, "
      "I.ID_INUTILIZACAO_NFE DESC");
  cxGridInutilizacoes = new ui::GridTableView(this, "cxGridInutilizacoes", this);
  cxGridInutilizacoes->SetAlign(ui::Align::Client);
  struct Col {
    const char* campo;
    const char* titulo;
    int largura;
  };
  for (const Col& c : {Col{"SERIE", "Série", 50}, Col{"NUMERO_INICIAL", "Faixa Inicial", 85},
                       Col{"NUMERO_FINAL", "Faixa Final", 85}, Col{"MOTIVO_FORMATADO", "Motivo", 220},
                       Col{"DATA_CRIACAO", "Data", 120}, Col{"NUMERO_PROTOCOLO", "Protocolo", 120},
                       Col{"USUARIO_CRIACAO", "Usuário", 90}, Col{"INDICADOR_OPERACAO", "Operação", 60}}) {
    // The field name is part of the component name, which gives each column a distinct name under
    // the form.
    auto* col = new ui::GridColumn(this, std::string("cxGridInutilizacoes") + c.campo, cxGridInutilizacoes, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetReadOnly(true);
  }
  cxGridInutilizacoes->SetDataSource(&DS_Inutilizacoes);
  OnShow = ui::Handler(this, &TF_Inutilizacao_eDoc::FormShow);
  B_Grava->OnClick = ui::Handler(this, &TF_Inutilizacao_eDoc::B_GravaClick);
}

// Any value but exactly 1 selects the NF-e mode. It has to be set before the form is shown,
// because FormShow hands it to the query.
void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double p) { vTipoInutilizacao = p == 1 ? 1 : 0; }

void TF_Inutilizacao_eDoc::AbreInutilizacoes() {
  // The query is closed first so that the new parameter values take effect when it opens again.
  Q_Inutilizacoes.Close();
  Q_Inutilizacoes.ParamByName("codigo_empresa").SetAsInteger(EmpresaAtual());
  Q_Inutilizacoes.ParamByName("nota_servico_eletronica").SetAsInteger(vTipoInutilizacao);
  Q_Inutilizacoes.Open();
}

void TF_Inutilizacao_eDoc::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  AbreInutilizacoes();
}

void TF_Inutilizacao_eDoc::B_GravaClick(ui::Component*) {
  // The question comes before the entry checks; answering anything but Yes leaves the boxes as
  // typed.
  if (ui::MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  inutiliza();
}

void TF_Inutilizacao_eDoc::LimpaEntrada() {
  for (ui::Edit* e : {edtSerie, edtFaixaInicial, edtFaixaFinal, edtMotivo}) e->SetText("");
}

void TF_Inutilizacao_eDoc::Registra(const std::string& protocolo, const std::string& xml) {
  db::Connection& c = DataModule_Library->Database1.Session();
  // The id is drawn before the INSERT because the later XML update has to find the same row. The
  // range is read from the boxes, so this must run before LimpaEntrada.
  const db::Value id = c.QueryValue("SELECT TALVO_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL FROM DUAL");
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
      "DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO) VALUES (:id, "
      ":serie, :inicial, :final, SYSDATE, USER, :motivo, :empresa, :protocolo, :operacao)",
      {{"id", id},
       {"serie", db::Value(Limpo(edtSerie->Text()))},
       {"inicial", db::Value(NumeroCampo(Limpo(edtFaixaInicial->Text()), "Faixa Inicial"))},
       {"final", db::Value(NumeroCampo(Limpo(edtFaixaFinal->Text()), "Faixa Final"))},
       {"motivo", db::Value(edtMotivo->Text())},
       {"empresa", db::Value(static_cast<double>(EmpresaAtual()))},
       {"protocolo", db::Value(protocolo)},
       {"operacao", db::Value(cmbOperacao->ItemIndex() < 0 ? 1 : cmbOperacao->ItemIndex())}});
  // The service route passes no XML, and its row keeps that column unset.
  if (xml.empty()) return;
  try {
    c.ExecuteWith(
        " update talvo_mat.inutilizacao_nfe \n    set xml = :xml \n  where ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE ",
        {{"xml", db::Value(xml)}, {"ID_INUTILIZACAO_NFE", id}});
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Problemas ao setar o XML da inutilizacao!\r") + e.what());
  }
}

void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const std::string& retorno) {
  // Expects a reply that ValidaRetornoServicoInutilizacao has already let through, since nothing
  // here looks at the code again.
  std::string protocolo, resto;
  DivideRetornoServicoInutilizacao(retorno, false, protocolo, resto);
  setarProtocolo(protocolo);
  setarRetorno(resto);
  Registra(protocolo, "");
  ui::MessageDlg(resto, ui::mtInformation, ui::mbOK);
  AbreInutilizacoes();
  LimpaEntrada();
}

void TF_Inutilizacao_eDoc::inutiliza() {
  // Stands outside the try block: a failed check has already shown its own box and needs no second
  // one.
  VerificaFaixaInutilizacao(edtFaixaInicial->Text(), edtFaixaFinal->Text(), edtSerie->Text(), false, 0,
                            edtMotivo->Text());
  const int empresa = static_cast<int>(EmpresaAtual());
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.MENSAGEIRO, TALVO.SO_NUMERO(E.CGC) CNPJ "
        "FROM TALVO_FIS.EMPRESA E LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
        "WHERE E.CODIGO_EMPRESA = :empresa");
    q.ParamByName("empresa").SetAsInteger(empresa);
    q.Open();
    const std::string ano = q.FieldByName("ANO").AsString(), cnpj = q.FieldByName("CNPJ").AsString();
    // Service invoices go through the service whatever route the company has set.
    const std::string rota = vTipoInutilizacao == 1 ? "M" : q.FieldByName("MENSAGEIRO").AsString();
    const std::string serie = Limpo(edtSerie->Text()), inicial = Limpo(edtFaixaInicial->Text()),
                      final = Limpo(edtFaixaFinal->Text()), motivo = edtMotivo->Text();
    if (rota != "M") {
      // The manager that opened this dialog is preferred; the global one serves when the owner is
      // another kind of component.
      auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(Owner());
      if (!nativo) nativo = F_eDoc_Nativo;
      if (!nativo) throw std::runtime_error("Gerenciador e-Doc nativo não disponível.");
      const TRetornoManager r = nativo->InutilizarNFe(ano, cnpj, "55", serie, inicial, final, motivo);
      ui::MessageDlg(r.codigoRetorno + " - " + r.descricaoRetorno, ui::mtInformation, ui::mbOK);
      // The manager's answer is shown for each code, but with any other than 102 nothing is stored
      // and the boxes keep their text for another try.
      if (r.codigoRetorno == "102") {
        Registra(r.protocolo, r.TextoXML());
        AbreInutilizacoes();
        LimpaEntrada();
      }
      return;
    }
    TConexaoManagerEdoc conexao;
    if (!conexao.ConfiguraConexaoManager(empresa, cnpj, "Atenção")) ui::Abort();
    const std::string retorno =
        conexao.Envia(vTipoInutilizacao == 1 ? "/ManagerAPIWeb/nfse/inutiliza" : "/ManagerAPIWeb/nfe/inutiliza",
                      net::CorpoCampos({{"Grupo", conexao.IdHTTP1.Grupo(), true},
                                        {"CNPJ", cnpj, true},
                                        {"Ano", ano, true},
                                        {"Serie", serie, true},
                                        {"NFIni", inicial, true},
                                        {"NFFin", final, true},
                                        {"Justificativa", motivo, true}}));
    // Raises when the range was not accepted, so the storing step below is skipped and the handler
    // shows the reason.
    ValidaRetornoServicoInutilizacao(retorno);
    validaRetornoInutilizacao(retorno);
  } catch (const ui::EAbort&) {
    // The silent stop travels on unchanged; this handler stands first so that it is not reported
    // as a voiding problem.
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Problemas ao inutilizar faixa de numeração!\r") + e.what(), ui::mtError, ui::mbOK);
  }
}
