// The access key of a purchase invoice checked with the tax authority on its header form. The XML
// store answers which documents the authority addressed to the company in the invoice's period;
// a key it does not know makes the document manager fetch them once ("Documento=dfe" to
// "/ManagerAPIWeb/nfe/envia", answered with the distribution service's status 137, 138 or 656),
// and the store is asked again. The result stays in ErroChaveAcessoSefaz for the save checks.
#include <QApplication>
#include <QEventLoop>
#include <QStyle>
#include <QThread>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_ParametrosEdoc.h"
#include "purchases/WS_MDE.h"

namespace {

// Strips white space at both ends only; blanks inside the text stay.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : Apara(f.AsString()); }

// Empty text is not a number here, hence the final test. Only the characters 0 to 9 pass: a sign,
// a blank or a dot makes it false.
bool SoDigitos(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop: "," to ",," turns "a,b" into "a,,b" and stops. An empty search text would match at
// every position, hence the early return.
void Substitui(std::string& s, const std::string& de, const std::string& para) {
  if (de.empty()) return;
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
}

// The company's document-manager settings.
QPixmap Icone(QStyle::StandardPixmap p) { return QApplication::style()->standardIcon(p).pixmap(20, 20); }

// The timer runs again and the cursor comes back however the check ends.
struct FimDaConsulta {
  // Borrowed from the form, which must keep the timer alive until the check has left its scope.
  ui::Timer* timer;
  ~FimDaConsulta() { timer->SetEnabled(true); }
};

}  // namespace

// Completes the panel with the controls made in code and connects the handlers. The panel, its
// label, the query button and the key's edit box must exist already, and the checks need
// TimerSefaz from here, so this has to run before the first of them.
void TF_Nota_Entrada_Detalhe_Novo::CriaSefaz() {
  // The result's line above the buttons, in the free row right of the key's caption.
  pnlConsultaSefaz->SetBounds(368, 126, 370, 44);
  // The row is laid out by hand: this button ends at 104, the next one goes from 106 to 186 and
  // the icons start at 190. A wider caption means moving everything to its right.
  SBConsultaSEFAZ->SetBounds(0, 20, 104, 22);
  SBConsultaSEFAZ->SetHint("Consultar situação da Nota na SEFAZ.");
  SBSinconizaSEFAZ = new ui::SpeedButton(this, "SBSinconizaSEFAZ", pnlConsultaSefaz);
  SBSinconizaSEFAZ->SetCaption("Sincronizar");
  SBSinconizaSEFAZ->SetHint("Sincronizar com SEFAZ.");
  SBSinconizaSEFAZ->SetBounds(106, 20, 80, 22);
  SBResultadoSefazOk = new ui::Image(this, "SBResultadoSefazOk", pnlConsultaSefaz);
  // Both icons have the same place, so code that shows one has to hide the other.
  SBResultadoSefazOk->SetBounds(190, 21, 20, 20);
  SBResultadoSefazOk->SetPicture(Icone(QStyle::SP_DialogApplyButton));
  SBResultadoSefazOk->SetVisible(false);
  SBResultadoSefazErro = new ui::Image(this, "SBResultadoSefazErro", pnlConsultaSefaz);
  SBResultadoSefazErro->SetBounds(190, 21, 20, 20);
  SBResultadoSefazErro->SetPicture(Icone(QStyle::SP_MessageBoxCritical));
  SBResultadoSefazErro->SetVisible(false);
  LblResultadoSefaz->SetBounds(0, 2, 370, 16);
  TimerSefaz = new ui::Timer(this, "TimerSefaz");
  TimerSefaz->SetInterval(6000);
  // Stays off until a check ends; FimDaConsulta then starts the six seconds after which the result
  // text disappears.
  TimerSefaz->SetEnabled(false);
  TimerSefaz->OnTimer = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer);
  SBConsultaSEFAZ->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick);
  SBSinconizaSEFAZ->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick);
  DBEdit_ChaveAcessoNFe->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit);
}

// Starts a check only for a key that differs from the last one remembered. An empty key or an
// imported invoice is not checked and gets "N", the same value an authorised invoice gets.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const std::string texto = DBEdit_ChaveAcessoNFe->Text();
  if (Apara(texto).empty() || (!n.FieldByName("IMPORTADA").IsNull() && n.FieldByName("IMPORTADA").AsFloat() != 0)) {
    ErroChaveAcessoSefaz = "N";
    return;
  }
  SBConsultaSEFAZ->SetEnabled(true);
  SBSinconizaSEFAZ->SetEnabled(true);
  ExibeConsultaSefaz();
  if (pnlConsultaSefaz->Visible() && texto != v_ChaveAcessoNfe) {
    // A new key gets its own synchronisation: with the flag at 0, ConsultaChaveSefaz may fetch the
    // documents once before it reports the key as not found.
    SincronizaTecnoSpeed = 0;
    // The key is remembered before the check, so a refused or failed check is not repeated
    // each time the box is left with the same key.
    v_ChaveAcessoNfe = texto;
    ConsultaChaveSefaz();
  }
  // Also reached with the panel hidden, where the key is remembered without having been checked.
  v_ChaveAcessoNfe = texto;
}

void TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick(ui::Component*) {
  SBResultadoSefazOk->SetVisible(false);
  SBResultadoSefazErro->SetVisible(false);
  LblResultadoSefaz->SetCaption("");
  LblResultadoSefaz->SetVisible(false);
  ConsultaChaveSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick(ui::Component*) {
  SBResultadoSefazOk->SetVisible(false);
  SBResultadoSefazErro->SetVisible(false);
  LblResultadoSefaz->SetCaption("");
  LblResultadoSefaz->SetVisible(false);
  SincronizaSefaz();
}

// Clears only the text and its colour. The icon and ErroChaveAcessoSefaz stay, so the outcome of
// the check outlives its message.
void TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer(ui::Component*) {
  if (!LblResultadoSefaz->Visible()) return;
  LblResultadoSefaz->SetVisible(false);
  LblResultadoSefaz->SetCaption("");
  LblResultadoSefaz->SetFontColor(QApplication::palette().color(QPalette::WindowText));
}

// Does not make the label visible; callers do that first. The repaints are forced because the
// callers go on working without returning to the event loop, and the text would otherwise appear
// late.
void TF_Nota_Entrada_Detalhe_Novo::MostraResultadoSefaz(const std::string& texto, const QColor& cor) {
  LblResultadoSefaz->SetCaption("");
  // User input is held back while events are processed, so a click cannot start a second check in
  // the middle of this one. A pause of 0 skips the whole step.
  if (PausaResultadoMs > 0) {
    // A plain pause, as the clerk sees the label blink before the new result.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(std::chrono::milliseconds(PausaResultadoMs));
  }
  LblResultadoSefaz->Widget()->repaint();
  LblResultadoSefaz->SetFontColor(cor);
  LblResultadoSefaz->SetCaption(texto);
  LblResultadoSefaz->Widget()->repaint();
}

// Has to succeed before IdHTTP1 is asked for its group, CNPJ or delimiter, or used to send. An
// incomplete setting is shown in the label and ends the check with an exception.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraConexaoSefaz() {
  const db::Field& empresa = MainTable->FieldByName("CODIGO_EMPRESA");
  net::ManagerEdocParametros p =
      compras::LeParametrosEdoc(DataModule_Library->Database1, empresa.IsNull() ? 0.0 : empresa.AsFloat());
  // The pairs point into p, so p has to stay alive and unmoved while the list is in use.
  const std::pair<const std::string*, const char*> exigidos[] = {
      {&p.host, net::ManagerEdocClient::kHostNaoConfigurado},
      {&p.porta, net::ManagerEdocClient::kPortaNaoConfigurada},
      {&p.grupo, net::ManagerEdocClient::kGrupoNaoConfigurado},
      {&p.usuario, net::ManagerEdocClient::kUsuarioNaoConfigurado},
      {&p.senha, net::ManagerEdocClient::kSenhaNaoConfigurada},
  };
  bool falta = false;
  // The loop does not stop at the first gap, so the label keeps the last message: with host and
  // password both empty, the one about the password stays.
  for (const auto& [valor, mensagem] : exigidos) {
    if (!Apara(*valor).empty()) continue;
    falta = true;
    LblResultadoSefaz->SetFontColor(Qt::red);
    LblResultadoSefaz->SetCaption(mensagem);
  }
  // Tested without trimming, unlike the others, so a single blank counts as a delimiter. An empty
  // one must not get through, since SincronizaSefaz uses it to recognise the status codes.
  if (p.delimitador.empty()) {
    falta = true;
    LblResultadoSefaz->SetFontColor(Qt::red);
    LblResultadoSefaz->SetCaption(net::ManagerEdocClient::kDelimitadorNaoConfigurado);
  } else if (!falta) {
    LblResultadoSefaz->SetFontColor(QApplication::palette().color(QPalette::WindowText));
    LblResultadoSefaz->SetCaption("");
  }
  if (falta) {
    LblResultadoSefaz->SetVisible(true);
    throw std::runtime_error("Atenção! Host não configurado para CNPJ " + p.cnpj);
  }
  // The client builds the identification cookie; the password never reaches a message.
  IdHTTP1.Configura(p);
  ServerURL = IdHTTP1.ServerURL();
}

// Asks the store and, if it returns nothing, calls SincronizaSefaz, which calls back here.
// SincronizaTecnoSpeed limits this to one round: at 0 the fetch runs and sets it to 1, and a
// second empty answer then ends in the not-found message and puts it back to 0.
void TF_Nota_Entrada_Detalhe_Novo::ConsultaChaveSefaz() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // Stopped so that it cannot wipe the label while progress is being shown.
  TimerSefaz->SetEnabled(false);
  ui::WaitCursor ampulheta;
  FimDaConsulta fim{TimerSefaz};
  const std::string chave = Texto(n.FieldByName("CHAVE_ACESSO_NFE"));
  if (chave.empty()) return;
  // An earlier key's icon never stands for this one, also when this check fails.
  SBResultadoSefazOk->SetVisible(false);
  SBResultadoSefazErro->SetVisible(false);
  ConfiguraConexaoSefaz();
  // Only an access key goes into the service's condition text.
  if (chave.size() != 44 || !SoDigitos(chave)) {
    ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(true);
    LblResultadoSefaz->SetVisible(true);
    MostraResultadoSefaz("Chave de acesso inválida: são 44 dígitos.", Qt::red);
    return;
  }
  const std::unique_ptr<ws_mde::IPLV> servico = ws_mde::GetIPLV(false, "", nullptr);
  const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
  const db::Field& emissao = n.FieldByName("DATA_EMISSAO");
  const auto dia = [](const db::Field& f) { return f.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", f.AsDateTime()); };
  // The period ends on the entry date. With entry on 20/03 and issue on 10/03 it starts on 10/03;
  // without an issue date it starts 15 days earlier, on 05/03. Without an entry date both ends
  // stay empty, even if the issue date is filled in.
  std::string inicio, final = dia(entrada);
  if (!entrada.IsNull() && !emissao.IsNull())
    inicio = dia(emissao);
  else if (!entrada.IsNull())
    inicio = db::FormatDateTime("dd/mm/yyyy", entrada.AsDateTime() - 15);
  ws_mde::NFeStructArray achados;
  try {
    achados = servico->ConsultaNotasDestinadas(IdHTTP1.Grupo(), IdHTTP1.Cnpj(), inicio, final, 50,
                                               " chave like '" + chave + "'");
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Não foi possível consultar a chave no serviço de XML armazenados: ") + e.what());
  }
  bool algum = false;
  // All rows are gone through, so if the key comes back more than once, the last matching row sets
  // the icon and ErroChaveAcessoSefaz.
  for (const ws_mde::NFeStruct& r : achados) {
    algum = true;
    if (Apara(r.chave) != chave) continue;
    if (r.situacao != "AUTORIZADA") {
      // The situation the authority gave is named, whatever it is.
      LblResultadoSefaz->SetVisible(true);
      MostraResultadoSefaz("Nota " + Apara(r.situacao) + " na SEFAZ!", Qt::red);
      SBResultadoSefazErro->SetVisible(true);
      SBResultadoSefazOk->SetVisible(false);
      // Keeps the authority's own word, so the save checks can tell this outcome from "N" and from
      // a key that was not found.
      ErroChaveAcessoSefaz = r.situacao;
      ui::MessageDlg("Não é permitido gravar essa Nota pois ela se encontra " + r.situacao +
                         " na SEFAZ! Por favor, verifique!",
                     ui::mtError, ui::mbOK);
    } else {
      LblResultadoSefaz->SetVisible(false);
      SBResultadoSefazErro->SetVisible(false);
      SBResultadoSefazOk->SetVisible(true);
      ErroChaveAcessoSefaz = "N";
    }
  }
  if (algum) return;
  if (SincronizaTecnoSpeed != 0) {
    LblResultadoSefaz->SetVisible(true);
    MostraResultadoSefaz("Nota não localizada na SEFAZ! Tente a opção Sincronizar!", Qt::red);
    SBResultadoSefazErro->SetVisible(true);
    SBResultadoSefazOk->SetVisible(false);
    ui::MessageDlg("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r"
                   "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r"
                   "\"Sincronizar com SEFAZ\" e repita a operação! ",
                   ui::mtError, ui::mbOK);
    ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
    // Lets a later check of the same key fetch the documents once more.
    SincronizaTecnoSpeed = 0;
    return;
  }
  SincronizaSefaz();
}

// Has the document manager fetch the documents, then reads the outcome from the status code in its
// answer. Codes 138 and 137 lead back to ConsultaChaveSefaz, which gives the final verdict on the
// key.
void TF_Nota_Entrada_Detalhe_Novo::SincronizaSefaz() {
  if (!MainTable) return;
  SBResultadoSefazOk->SetVisible(false);
  SBResultadoSefazErro->SetVisible(false);
  TimerSefaz->SetEnabled(false);
  FimDaConsulta fim{TimerSefaz};
  LblResultadoSefaz->SetVisible(true);
  ConfiguraConexaoSefaz();
  // Set before sending, so a failed request or an answer that is not followed by a new query
  // leaves the key as not located. A configuration error is thrown earlier and leaves the former
  // value.
  ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
  MostraResultadoSefaz("Enviando solicitação a Sefaz...(esse processo demora um pouco)", Qt::black);
  const std::string retorno =
      IdHTTP1.Envia("/ManagerAPIWeb/nfe/envia", net::CorpoCampos({{"arquivo", "Documento=dfe", true}}));
  // Has to be set before the store is asked again, or an empty answer there would start another
  // fetch. It is not reached when sending throws, so a failed request does not use up the one
  // attempt.
  SincronizaTecnoSpeed = 1;
  const std::string d = IdHTTP1.Delimitador();
  // A code counts only with the delimiter right behind it: with ";" as delimiter, "138;" is found
  // but "1380;" is not.
  const auto tem = [&](const char* codigo) { return retorno.find(codigo + d) != std::string::npos; };
  if (tem("138")) {
    MostraResultadoSefaz("Existem mais documentos, por favor repita a operação.", Qt::red);
    ConsultaChaveSefaz();
  } else if (tem("137")) {
    MostraResultadoSefaz("Sincronismo OK. Não existem mais documentos para sincronizar.", Qt::blue);
    ConsultaChaveSefaz();
  } else if (tem("656")) {
    // The store is not asked again in this case, so the key stays as not located.
    MostraResultadoSefaz("Consumo indevido, tente mais tarde.", Qt::red);
  } else {
    // Other answers are shown to the user as text. Without "EXCEPTION" each delimiter becomes a
    // line break, so "A;B" takes two lines; otherwise only the authentication prefix is cut, and a
    // different exception appears in full.
    std::string texto = retorno;
    if (retorno.find("EXCEPTION") == std::string::npos)
      Substitui(texto, d, "\n");
    else
      Substitui(texto, "EXCEPTION,EspdAPIWebAuthenticationException,", "");
    MostraResultadoSefaz(texto, Qt::red);
    SBResultadoSefazErro->SetVisible(true);
    SBResultadoSefazOk->SetVisible(false);
  }
}
