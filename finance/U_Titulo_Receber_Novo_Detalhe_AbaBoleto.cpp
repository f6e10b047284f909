// The "Boleto" tab of the title detail: the stored slips of the title and
// the five actions on them (view, e-mail, a new slip, complementary and
// substitute slips), with the rules that decide whether each may run.
#include <QDir>
#include <QString>
#include <cmath>

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Notify.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// The raw statement in VerificaSituacaoNota runs on this session, which comes from the same
// Database1 that CriaAbaBoleto gives to the tab's queries.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// Null becomes an empty string, so callers need a single empty() test for both a null and an empty
// column.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// View and send ask this question and, on yes, click the new slip button. The substitute and
// complementary actions refuse with the next message instead, since they need a slip to start
// from.
const char* const kSemBoleto = "ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?";
const char* const kComplementoSemBoleto =
    "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!";
const char* const kJaRecebido =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
    "Complementar!";

// Returns void, so a handler can refuse and leave in one statement with "return Informa(...)".
void Informa(const std::string& t) { ui::MessageDlg(t, ui::mtInformation, ui::mbOK); }

}  // namespace

// Builds the tab and prepares its four queries without opening them. It has to run before the
// other methods here, because they use the buttons and the SQL set up in it without checking for
// them.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbaBoleto() {
  for (db::Query* q : {&qryTituloReceberBoleto, &Q_InstrucaoValor, &Q_VerficaConversao, &Q_RetiradaBanco})
    q->SetDatabase(&DataModule_Library->Database1);
  // Newest slip first, with the id deciding between slips of the same creation date; btnEnviaClick
  // relies on this order when it takes the first row. The DECODE shows 'A' as Faturamento and any
  // other origin, null included, as Manual.
  qryTituloReceberBoleto.SQL().SetText(
      "SELECT /*PRG# 4050*/ ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, BOLETO_IMPRESSO, NOME_ARQUIVO, "
      "       USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA, "
      "       DECODE(ORIGEM, 'A', 'Faturamento', 'Manual') DESCRICAO_ORIGEM "
      "  FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
      " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC");
  // Set in AfterOpen so that the format is applied again each time AbreBoletos reopens the query.
  qryTituloReceberBoleto.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* f = ds.FindField("VALOR_BOLETO")) f->DisplayFormat = ",0.00";
  };
  // A row here means that an instruction has changed the title's value, which stops
  // btnNovoBoletoClick. The EXISTS keeps the result empty while the title has no stored slip, so
  // the first slip is never refused on this ground.
  Q_InstrucaoValor.SQL().SetText(
      "SELECT IT.* FROM TALVO_FIN.INSTRUCAO_TITULO IT "
      "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
      " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER AND IC.CAMPO_MODIFICACAO = 'V' "
      "   AND IC.TIPO_COMPLEMENTO = 'N' AND IC.ATUALIZA_TITULO = 1 "
      "   AND EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_RECEBER_BOLETO B "
      "                WHERE B.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER)");
  // Finds the title as the destination of a conversion with origin 'B'. One row is enough to
  // refuse both a substitute and a complementary slip.
  Q_VerficaConversao.SQL().SetText(
      "SELECT * FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_RECEBER "
      "   AND ORIGEM = 'B'");
  // Selecting the function from DUAL yields exactly one row, which is why the handlers read the
  // field without testing for an empty result.
  Q_RetiradaBanco.SQL().SetText(
      "SELECT TALVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:SEQUENCIAL_TITULO_RECEBER) POSSUI_RETIRADA_BANCO "
      "  FROM DUAL");

  pnlBoletoBotao = new ui::Panel(this, "pnlBoletoBotao", TabBoleto);
  pnlBoletoBotao->SetAlign(ui::Align::Right);
  pnlBoletoBotao->SetWidth(120);
  grdBoleto = new ui::GridTableView(this, "grdBoleto", TabBoleto);
  grdBoleto->SetAlign(ui::Align::Client);
  // Each entry holds field, caption and width. Width 0 also hides the column in the loop below, so
  // the id stays bound to the grid without being shown.
  const std::tuple<const char*, const char*, int> colunas[] = {{"ID_TITULO_RECEBER_BOLETO", "", 0},
                                                                {"DESCRICAO_ORIGEM", "Origem", 110},
                                                                {"DATA_CRIACAO", "Criação", 140},
                                                                {"USUARIO_CRIACAO", "Usuário", 110},
                                                                {"VALOR_BOLETO", "Valor Boleto", 100},
                                                                {"JUSTIFICATIVA", "Justificativa", 360}};
  for (const auto& [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdBoleto") + campo, grdBoleto, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetVisible(largura > 0);
    c->SetReadOnly(true);
  }
  grdBoleto->SetDataSource(&DS_TituloReceberBoleto);
  int y = 8;
  // Captures y by reference and moves it on by 34 at each call, so the order of the calls is the
  // order on screen: tops at 8, 42, 76, 110 and 144, with a gap of 7 below each button of height
  // 27.
  auto botao = [this, &y](const char* nome, const char* titulo) {
    auto* b = new ui::Button(this, nome, pnlBoletoBotao);
    b->SetCaption(titulo);
    b->SetBounds(10, y, 100, 27);
    y += 34;
    return b;
  };
  btnVisualizaBoleto = botao("btnVisualizaBoleto", "Visualiza");
  btnEnvia = botao("btnEnvia", "Envia");
  btnNovoBoleto = botao("btnNovoBoleto", "Atualizar");
  btnComplementar = botao("btnComplementar", "Complementar");
  btnSubstituirBoleto = botao("btnSubstituirBoleto", "Substituir");
  btnVisualizaBoleto->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick);
  btnEnvia->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick);
  btnNovoBoleto->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick);
  btnComplementar->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick);
  btnSubstituirBoleto->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick);
}

// Closes first so that the query runs again with the key of the current title. TemBoleto reuses an
// open result, so this call is what brings in a slip created since the last load.
void TF_Titulo_Receber_Novo_Detalhe::AbreBoletos() {
  qryTituloReceberBoleto.Close();
  qryTituloReceberBoleto.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(T().FieldByName("CHAVE").Value());
  qryTituloReceberBoleto.Open();
}

// Goes to the database only when the list is closed; otherwise it answers from the rows already
// loaded.
bool TF_Titulo_Receber_Novo_Detalhe::TemBoleto() {
  if (!qryTituloReceberBoleto.Active()) AbreBoletos();
  return !qryTituloReceberBoleto.IsEmpty();
}

// Looks at Q_Baixa as it stands and does not open it, so a closed query gives the same answer as a
// title without receipts.
bool TF_Titulo_Receber_Novo_Detalhe::TemRecebimento() { return Q_Baixa.Active() && !Q_Baixa.IsEmpty(); }

// Sets the state of the five buttons in two passes: a general rule for all of them, then the
// supplier authorisation, which overrides it. The click handlers test Enabled() again, so the
// rules decided here also hold when a click is raised from code.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesBoleto() {
  db::Query& t = T();
  const db::Value especie = t.FieldByName("ID_ESPECIE_COBRANCA").Value();
  bool habilita;
  // With a species filled in, no outgoing invoice and METODO_A configured, the buttons are enabled
  // without looking up the species type. A note number made only of blanks counts as missing.
  if (!especie.IsNull() && Trim(Texto(t.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value())).empty() &&
      Config("CALCULO_FATURAMENTO") == "METODO_A") {
    habilita = true;
  } else {
    const std::string tipo = Texto(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", especie));
    // In the remaining cases a species of type CO or a title of origin F is enough; a title of
    // origin F is enabled even when its species has another type.
    habilita = tipo == "CO" || t.FieldByName("ORIGEM").AsString() == "F";
  }
  for (ui::Button* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnComplementar, btnSubstituirBoleto})
    b->SetEnabled(habilita);
  // A title authorised by the supplier may only be viewed and sent, whatever its species.
  db::Field* autorizacao = t.FindField("SUPPLIER_CODIGO_AUTORIZACAO");
  // Must come after the general rule, because it can switch view and send back on when that rule
  // disabled them. FindField lets the rule be skipped when the title query has no such column.
  if (autorizacao && !Trim(Texto(autorizacao->Value())).empty()) {
    for (ui::Button* b : {btnNovoBoleto, btnComplementar, btnSubstituirBoleto}) b->SetEnabled(false);
    for (ui::Button* b : {btnVisualizaBoleto, btnEnvia}) b->SetEnabled(true);
  }
}

// Lets the caller go on only if the title has no linked invoice or the invoice read has status
// 'A'. It returns no result: a refusal shows the message and leaves through ui::Abort, so callers
// must place it before the work it guards.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double chave) {
  db::Statement st = Sessao().Prepare(
      "select nf.situacao, nf.numero_documento from talvo_fin.relacionamento_titulo_receber r, "
      "talvo_mat.nota_saida ns, talvo_nfe.nota_fiscal nf where r.sequencial_nota_saida = ns.sequencial_nota_saida "
      "and ns.id_nota_fiscal = nf.id_nota_fiscal and r.sequencial_titulo_receber = :chave");
  // The key arrives as a double, so it is rounded to the nearest integer rather than cut:
  // 41.9999999 binds as 42, not 41.
  st.BindAll({{"chave", static_cast<int64_t>(std::llround(chave))}});
  if (!st.Step()) return;
  // Both columns are copied to strings before Reset, since the message below still needs the
  // number. A null status becomes empty text and is refused like any status other than 'A'.
  const std::string situacao = Texto(st.Column(0)), numero = Texto(st.Column(1));
  st.Reset();
  if (situacao == "A") return;
  ui::MessageDlg("Só é possível visualizar o boleto se a Nota Fiscal " + numero +
                     " estiver Autorizada! Por favor, verifique!",
                 ui::mtError, ui::mbOK);
  ui::Abort();
}

// Without a slip, the user may start a new one, and this click ends there either way; viewing the
// new slip takes another click.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(ui::Component*) {
  if (!btnVisualizaBoleto->Enabled()) return;
  if (!TemBoleto()) {
    if (ui::MessageDlg(kSemBoleto, ui::mtWarning, ui::mbYesNo) == ui::mrYes) btnNovoBoleto->Click();
    return;
  }
  const double chave = T().FieldByName("CHAVE").AsFloat();
  // Runs before the print form is created, so a refusal leaves no form to free.
  VerificaSituacaoNota(chave);
  auto* f = ui::Form::Create<TF_eDocImpressaoBoleto>(this);
  f->Empresa = T().FieldByName("CODIGO_EMPRESA").AsFloat();
  try {
    f->ImprimeBoletoGerado(chave, true);
  } catch (...) {
    // The form is freed on both paths, and the rethrow leaves the error to the caller.
    ui::Free(f);
    throw;
  }
  ui::Free(f);
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(ui::Component*) {
  // The dialog opened below is handed only the title's key and one option, so pending edits are
  // saved first and the form then returns to edit mode. The Enabled() test comes afterwards and
  // thus sees the button as the save left it.
  if (Editando()) {
    Grava();
    PoeEmEdicao();
  }
  if (!btnNovoBoleto->Enabled()) return;
  db::Query& t = T();
  const double chave = t.FieldByName("CHAVE").AsFloat();
  VerificaSituacaoNota(chave);
  if (TemRecebimento()) return Informa(kJaRecebido);
  // Reopened at each click so that instructions recorded since the last one are taken into
  // account.
  Q_InstrucaoValor.Close();
  Q_InstrucaoValor.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("CHAVE").Value());
  Q_InstrucaoValor.Open();
  if (!Q_InstrucaoValor.IsEmpty())
    return Informa("Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a "
                   "opção Substituir ou Complementar!");
  // The correspondent account takes precedence; the title's own current account is used only when
  // that field is null.
  const double conta = !t.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull()
                           ? t.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsFloat()
                           : t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
  // A refusal ends the action before the dialog is created. The account key is rounded because it
  // was read as a double.
  if (!BoletoHomologado(Texto(t.FieldByName("NUMERO_CONTA").Value()), true,
                        t.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(), std::round(conta)))
    return;
  auto* d = ui::Form::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
  bool novo = false;
  try {
    d->setSequencialTitulo(chave);
    // The option is on only if the sales parameters are open, have a row and hold 1. Closed or
    // empty parameters give false without the field being read.
    d->habilitaOpcaoValorDocumento(!Q_ParametrosVenda.Active() || Q_ParametrosVenda.IsEmpty()
                                       ? false
                                       : Q_ParametrosVenda.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsFloat() == 1);
    d->ShowModal();
    // Read before the dialog is freed, because the flag lives in it.
    novo = d->getNovoBoletoGerado();
  } catch (...) {
    ui::Free(d);
    throw;
  }
  ui::Free(d);
  // Reloads only when a slip was generated, so that the grid and TemBoleto see it; a cancelled
  // dialog leaves the list as it was.
  if (novo) AbreBoletos();
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(ui::Component*) {
  if (!btnEnvia->Enabled()) return;
  if (!TemBoleto()) {
    if (ui::MessageDlg(kSemBoleto, ui::mtWarning, ui::mbYesNo) == ui::mrYes) btnNovoBoleto->Click();
    return;
  }
  if (ui::MessageDlg("Deseja Gerar Notificação para o Título Selecionado?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  db::Query& t = T();
  // Moves to the newest slip, so that one is attached whatever row was current before.
  qryTituloReceberBoleto.First();
  std::string nome = Trim(Texto(qryTituloReceberBoleto.FieldByName("NOME_ARQUIVO").Value()));
  // A blank stored name falls back to the title key: key 1234 gives Tit1234.pdf.
  if (nome.empty()) nome = "Tit" + Texto(t.FieldByName("CHAVE").Value()) + ".pdf";
  // The stored name's last part only, in a folder of its own inside the temporary folder.
  const std::string caminho =
      GravaArquivoTemporario(nome, qryTituloReceberBoleto.FieldByName("BOLETO_IMPRESSO").AsBlob());
  // An empty path means that the file was not written. Throwing here, before the notification form
  // exists, leaves nothing to free.
  if (caminho.empty()) throw std::runtime_error("Não foi possível gravar o boleto " + nome + ".");
  auto* notify = ui::Form::Create<TF_Notify>(this);
  try {
    TListaEntidades lista;
    const double idEntidade = t.FieldByName("ID_ENTIDADE").AsFloat();
    auto entidade = std::make_unique<TEntidade>(idEntidade);
    // A missing column and a null value both give empty text, so a title query without one of
    // these columns does not stop the mail.
    auto campo = [&t](const char* c) {
      db::Field* f = t.FindField(c);
      return f ? Texto(f->Value()) : std::string();
    };
    for (const char* tag : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                            "EMPRESA_CIDADE"})
      entidade->adicionarTag(std::string("<") + tag + ">", campo(tag));
    entidade->adicionarTag("<LISTA_ANEXO>", nome);
    entidade->adicionarTag("<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ"));
    entidade->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE"));
    // These tags get no data from this title and are registered with empty text rather than left
    // out.
    for (const char* tag : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                            "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                            "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
                            "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
      entidade->adicionarTag(tag, "");
    entidade->adicionarTag("<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE"));
    entidade->adicionarTag("<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA"));
    // The null test comes first so that a missing due date gives empty text instead of a formatted
    // date.
    entidade->adicionarTag("<TITULO_DATA_VENCIMENTO>", t.FieldByName("DATA_VENCIMENTO").IsNull()
                                                          ? std::string()
                                                          : db::DateToStr(t.FieldByName("DATA_VENCIMENTO").AsDateTime()));
    // The list takes ownership here and entidade is null afterwards, so all tags must be added
    // above this line.
    lista.push_back(std::move(entidade));
    notify->gerenciarNotificacoes(1, "TALVO_VEN.ENTIDADE", lista, t.FieldByName("CODIGO_EMPRESA").AsFloat(), true);
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = nome;
    anexo.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(caminho);
    notify->adicionarAnexo(anexo, 0);
    // The edit's exit handler is called directly for the sake of Q_Parametro, which the next line
    // reads.
    if (!Q_Parametro.Active()) DBEdit30Exit(DBEdit30);
    if (!Q_Parametro.IsEmpty() && Q_Parametro.FieldByName("ENVIAR_EMAIL_BOLETO").AsFloat() == 1) {
      const db::Value idTexto = Q_Parametro.FieldByName("ID_AUTO_TEXTO").Value();
      // The template's subject replaces the one in the form, while its message is added after the
      // text already there.
      notify->edtAssunto->SetText(Texto(BuscaCampo("TALVO.AUTO_TEXTO", "ASSUNTO", "ID_AUTO_TEXTO", idTexto,
                                                   "id_processo_notificacao = 1")));
      std::string mensagem = notify->meMensagens->Text();
      // The line break is added only between two texts: "A" and template "B" give "A", a new line,
      // then "B", while an empty message gives just "B".
      mensagem += (mensagem.empty() ? "" : "\n") +
                  Texto(BuscaCampo("TALVO.AUTO_TEXTO", "MENSAGEM", "ID_AUTO_TEXTO", idTexto, "id_processo_notificacao = 1"));
      notify->meMensagens->SetText(mensagem);
    }
    notify->ShowModal();
  } catch (...) {
    ui::Free(notify);
    throw;
  }
  ui::Free(notify);
}

// Shared by the substitute ("S") and complementary ("C") actions, which have already made their
// checks. Only "S" changes the caption; the form learns the origin from v_origem_processo, set
// before it is shown.
void TF_Titulo_Receber_Novo_Detalhe::AbreComplementar(const std::string& origem) {
  auto* c = ui::Form::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this);
  // Brings the open value up to date after the form closes, taking it from the database function
  // instead of computing it here. The title is put in edit mode first because a field is about to
  // be assigned.
  auto depois = [this] {
    db::Query& t = T();
    if (!Editando()) t.Edit();
    t.FieldByName("VALOR_ABERTO")
        .SetValue(BuscaCampo("TALVO_FIN.TITULO_RECEBER",
                             "TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(Sequencial_Titulo_Receber)",
                             "Sequencial_Titulo_Receber", t.FieldByName("CHAVE").Value()));
    RodaShow();
  };
  try {
    if (origem == "S") c->SetCaption("Título a Receber Detalhe - Boleto Substituto");
    c->v_origem_processo = origem;
    c->ShowModal();
  } catch (...) {
    ui::Free(c);
    // The refresh also runs after a failure, since the form may have changed the title before the
    // error. The form is freed first, so an error in the refresh cannot leave it behind.
    depois();
    throw;
  }
  ui::Free(c);
  depois();
}

// For titles without receipts; those with receipts are sent to the complementary slip. The checks
// run from the stored slip and the invoice to the conversion, the receipts and last the bank
// withdrawal and the value.
void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(ui::Component*) {
  if (!btnSubstituirBoleto->Enabled()) return;
  db::Query& t = T();
  if (!TemBoleto()) return Informa(kComplementoSemBoleto);
  VerificaSituacaoNota(t.FieldByName("CHAVE").AsFloat());
  Q_VerficaConversao.Close();
  Q_VerficaConversao.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("CHAVE").Value());
  Q_VerficaConversao.Open();
  // A title that itself came from a substitute or complementary slip cannot have another one made
  // from it, so such slips do not chain.
  if (!Q_VerficaConversao.IsEmpty()) {
    ui::MessageDlg("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto "
                   "ou Complementar! ",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  Q_RetiradaBanco.Close();
  Q_RetiradaBanco.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("CHAVE").Value());
  Q_RetiradaBanco.Open();
  if (TemRecebimento()) return Informa(kJaRecebido);
  const double retirada = Q_RetiradaBanco.FieldByName("POSSUI_RETIRADA_BANCO").AsFloat();
  const double atualizado = t.FieldByName("VALOR_ATUALIZADO").AsFloat();
  // Needs both the withdrawal from the bank and a value still due. With withdrawal 1 and value 150
  // the form opens; with 1 and 0 the next block reports the title as settled; with 0 the message
  // about the missing instruction follows.
  if (retirada == 1 && atualizado > 0) return AbreComplementar("S");
  if (retirada != 0) {
    if (atualizado == 0) Informa("Operação não permitida porque o título já foi baixado. Por favor verifique!");
    return;
  }
  // The code only completes the message. When the sales parameters are closed or empty, the
  // parentheses are shown with nothing between them.
  const std::string codigo = Q_ParametrosVenda.Active() && !Q_ParametrosVenda.IsEmpty()
                                 ? Texto(Q_ParametrosVenda.FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO").Value())
                                 : std::string();
  Informa("Operação não permitida! O título não possui a instrução (" + codigo +
          ") de retirada do banco. Por favor verifique!");
}

// Makes the same slip, invoice and conversion checks as the substitute action but with the
// opposite receipt rule: here the title must already have receipts.
void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(ui::Component*) {
  if (!btnComplementar->Enabled()) return;
  db::Query& t = T();
  if (!TemBoleto()) return Informa(kComplementoSemBoleto);
  VerificaSituacaoNota(t.FieldByName("CHAVE").AsFloat());
  Q_VerficaConversao.Close();
  Q_VerficaConversao.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("CHAVE").Value());
  Q_VerficaConversao.Open();
  if (!Q_VerficaConversao.IsEmpty()) {
    ui::MessageDlg("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto "
                   "Substituto ou Complementar! ",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  Q_RetiradaBanco.Close();
  Q_RetiradaBanco.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("CHAVE").Value());
  Q_RetiradaBanco.Open();
  if (!TemRecebimento())
    return Informa("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a "
                   "opção Substituir!");
  // Both conditions share the one message below, which is why it names both causes: a title with
  // withdrawal 1 and value 0 gets the same text as one never withdrawn.
  if (Q_RetiradaBanco.FieldByName("POSSUI_RETIRADA_BANCO").AsFloat() == 1 &&
      t.FieldByName("VALOR_ATUALIZADO").AsFloat() > 0)
    return AbreComplementar("C");
  const std::string codigo = Q_ParametrosVenda.Active() && !Q_ParametrosVenda.IsEmpty()
                                 ? Texto(Q_ParametrosVenda.FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO").Value())
                                 : std::string();
  Informa("Operação não permitida! O título não possui a instrução (" + codigo +
          ") de retirada do banco, ou já está baixado. Por favor verifique!");
}
