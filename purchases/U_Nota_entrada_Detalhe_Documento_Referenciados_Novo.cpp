/*
 * Builds, in code, a dialog that relates one document to a purchase invoice, with one page per
 * kind: incoming invoice, outgoing invoice or load list, cattle receipt, typed producer invoice
 * and CT-e. Liga must run before the dialog is shown, since it supplies the detail form whose
 * current row the controls edit and whose header narrows the searches. FormShowDoc then picks the
 * page from the row's state and the header's document type. On each page a typed code or a search
 * button's choice ends in the field's exit handler, which looks the document up and fills the row.
 * The members result, seq_anterior and cgc_anterior carry the choice and the earlier text between
 * the enter, click and exit handlers.
 */
#include "purchases/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

#include <QString>
#include <cmath>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

// Starts null, and the constructor below does not set it.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;

namespace {

// Every query of this dialog runs on the data module's own connection, so the data module must
// exist before any handler reaches the database.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
// Null reads as empty text, so callers can compare a code such as "NP" without a null test first.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : Apara(f.AsString()); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : Apara(v.AsString()); }
// Null counts as 0. FormShowDoc relies on this to treat a relation holding 0 as no relation, and
// edt_pecuarista_npExit to compare a code with a previous one that was null.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
void Informa(const std::string& t) { ui::MessageDlg(t, ui::mtInformation, ui::mbOK); }
// The search form is one shared instance, created on the first search and reused by the later
// ones; "dono" matters just for that first call, to reach the application.
TF_PesquisaGlobal2& Pesquisa(ui::Component* dono) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(dono->GetApplication());
  return *F_PesquisaGlobal2;
}
// A whole number typed in a field, as a bound value (null when it is not one).
db::Value Inteiro(const std::string& texto) {
  // "125" gives 125, while an empty or non-numeric text gives null. A null bound to "column = :X"
  // is not true for any row in SQL, so a badly typed number finds nothing instead of raising an
  // error.
  long long n = 0;
  return db::TryStrToInt(Apara(texto), n) ? db::Value(static_cast<int64_t>(n)) : db::Value();
}

// The party of a purchase invoice: its client (a return) or its supplier; compared with a typed
// number by its digits (the register keeps the mask's literals).
const char* const kParteNota =
    " CASE WHEN N.CODIGO_CLIENTE IS NOT NULL THEN C.CGC ELSE F.CGC END";
// Ends inside its WHERE, so callers append further " AND ..." conditions. It leaves out the header
// invoice itself, situations 'R' and 'C', and invoices this header already relates. :NOTA and
// :NOTA2 both take the header's SEQUENCIAL_NOTA_ENTRADA and must both be bound.
const char* const kNotasEntrada =
    " FROM TALVO_MAT.NOTA_ENTRADA N"
    " LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    " LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    " WHERE NVL(N.SITUACAO, ' ') NOT IN ('R', 'C') AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA2"
    "                      AND D.NOTA_ENTRADA_RELACIONADA = N.SEQUENCIAL_NOTA_ENTRADA)";
// The load lists the header's supplier carried or that hold an outgoing invoice to it as a client.
const char* const kRomaneiosFornecedor =
    " (R.SEQUENCIAL_TRANSPORTADORA IN (SELECT T.SEQUENCIAL_TRANSPORTADORA FROM TALVO_VEN.TRANSPORTADORA T"
    "                                  WHERE T.ID_ENTIDADE = :ENTIDADE)"
    "  OR EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA S2 JOIN TALVO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = S2.CODIGO_CLIENTE"
    "              WHERE S2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
    "                AND (C2.ID_ENTIDADE = :ENTIDADE2 OR C2.CODIGO_CLIENTE = :FORNECEDOR)))";
// Ends inside its WHERE like kNotasEntrada. The alias R must stay, because kRomaneiosFornecedor
// and the load-list condition of the callers are appended to this text and refer to it. The outer
// join keeps invoices without a load list here, but appending kRomaneiosFornecedor drops them,
// since its tests fail on a null R.
const char* const kNotasSaida =
    " FROM TALVO_MAT.NOTA_SAIDA S"
    " LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE"
    " LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO"
    " LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
    " WHERE NVL(S.SITUACAO, ' ') NOT IN ('R', 'C')"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
    "                      AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)";
// The CT-es in situation 'A' where the entity plays a part, not related by another purchase invoice.
const char* const kCTes =
    " FROM TALVO_FIS.CTE CT"
    " WHERE CT.SITUACAO = 'A'"
    "   AND :ENTIDADE IN (CT.ID_EMITENTE, CT.REMETENTE_ID_ENTIDADE, CT.DESTINATARIO_ID_ENTIDADE, CT.TOMADOR_ID_ENTIDADE, CT.EXPEDIDOR_ID_ENTIDADE)"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.ID_CTE = CT.ID_CTE"
    "                      AND D.SEQUENCIAL_NOTA_ENTRADA <> :NOTA)";
// The type is tested with EXISTS instead of a join, so an entity with several relationships of
// code 5 still comes back once. Callers append to the WHERE and use the alias E.
const char* const kPecuaristas =
    " FROM TALVO_VEN.ENTIDADE E"
    " WHERE EXISTS (SELECT 1 FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE RE"
    "                 JOIN TALVO_VEN.TIPO_ENTIDADE TE ON TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE"
    "                WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 5)";

// The key, not the number in the caption, is what the row stores in NP_MODELO_DOCUMENTO_FISCAL:
// "01 - Nota Fiscal Modelo 1" is stored as "6". cb_modelo_npExit tests these keys to derive the
// species, so a changed key must be changed there and in FormShowDoc's default "4" as well.
const std::vector<ui::DBLookupComboBox::Entry> kModelos = {{"1", "1B - Nota Fiscal Avulsa"},
                                                           {"4", "04 - Nota Fiscal de Produtor"},
                                                           {"5", "55 - Nota Fiscal Eletrônica"},
                                                           {"6", "01 - Nota Fiscal Modelo 1"},
                                                           {"7", "GTA - Guia Trânsito Animal"}};

}  // namespace

// Creates the controls and connects their events, but binds no data: the fields stay unbound until
// Liga receives the detail form.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
    ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Nota_entrada_Detalhe_Documento_Referenciados_Novo") {
  SetCaption("Detalhes Documentos Relacionados");
  SetClientSize(640, 300);
  pc_Notas = new ui::PageControl(this, "pc_Notas", this);
  pc_Notas->SetAlign(ui::Align::Client);
  // Each entry holds the address of a page member, so that the loop below both creates the page
  // and stores it in the class.
  const struct {
    ui::TabSheet** aba;
    const char* nome;
    const char* titulo;
  } abas[] = {{&ts_nota_entrada, "ts_nota_entrada", "Nota Entrada"},
              {&ts_nota_saida, "ts_nota_saida", "Nota Saída"},
              {&TabNFP, "TabNFP", "Recebimento de Gado"},
              {&TabNP, "TabNP", "Nota Fiscal Produtor"},
              {&TabCTe, "TabCTe", "CT-e"}};
  for (const auto& a : abas) {
    *a.aba = new ui::TabSheet(this, a.nome, pc_Notas);
    (*a.aba)->SetCaption(a.titulo);
  }
  // Returns the label so that those changed later (the company captions, the apportioned value)
  // can be kept in members; for the fixed captions the result is ignored.
  const auto rotulo = [this](ui::TabSheet* aba, const std::string& nome, const char* texto, int x, int y, int w = 150) {
    auto* l = new ui::Label(this, nome, aba);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  // With somenteLeitura the field is both read-only and disabled: it shows what an exit handler
  // looked up and the user cannot reach it.
  const auto campo = [this](ui::TabSheet* aba, const char* nome, int x, int y, int w, bool somenteLeitura = false) {
    auto* e = new ui::DBEdit(this, nome, aba);
    e->SetBounds(x, y, w, 22);
    if (somenteLeitura) {
      e->SetReadOnly(true);
      e->SetEnabled(false);
    }
    return e;
  };
  const auto botao = [this](ui::TabSheet* aba, const char* nome, int x, int y, const char* dica = "") {
    auto* b = new ui::SpeedButton(this, nome, aba);
    b->SetCaption("...");
    b->SetHint(dica);
    b->SetBounds(x, y, 22, 22);
    return b;
  };
  // Makes two labels: the fixed word "Empresa", named with the suffix "_rotulo", and beside it an
  // empty one that FormShowDoc fills with the company name from the header.
  const auto empresa = [&](ui::TabSheet* aba, const char* nome) {
    rotulo(aba, std::string(nome) + "_rotulo", "Empresa", 8, 8, 60);
    return rotulo(aba, nome, "", 70, 8, 540);
  };

  // incoming invoice
  lbl_empresa_ne = empresa(ts_nota_entrada, "lbl_empresa_ne");
  rotulo(ts_nota_entrada, "lbl_fornecedor_ne", "Fornecedor/Cliente", 8, 34);
  edt_fornecedor_ne = campo(ts_nota_entrada, "edt_fornecedor_ne", 8, 50, 130);
  b_fornecedor_ne = botao(ts_nota_entrada, "b_fornecedor_ne", 140, 50);
  edt_nome_ne = campo(ts_nota_entrada, "edt_nome_ne", 166, 50, 450, true);
  rotulo(ts_nota_entrada, "lbl_numero_nota_ne", "Nº Nota", 8, 78);
  edt_numero_nota_ne = campo(ts_nota_entrada, "edt_numero_nota_ne", 8, 94, 100);
  b_numero_nota_ne = botao(ts_nota_entrada, "b_numero_nota_ne", 110, 94);
  rotulo(ts_nota_entrada, "lbl_especie_ne", "Espécie", 140, 78);
  edt_especie_ne = campo(ts_nota_entrada, "edt_especie_ne", 140, 94, 60, true);
  rotulo(ts_nota_entrada, "lbl_serie_ne", "Série", 206, 78);
  edt_serie_ne = campo(ts_nota_entrada, "edt_serie_ne", 206, 94, 50, true);
  rotulo(ts_nota_entrada, "lbl_data_entrada_ne", "Data Entrada", 262, 78);
  edt_data_entrada_ne = campo(ts_nota_entrada, "edt_data_entrada_ne", 262, 94, 90, true);
  rotulo(ts_nota_entrada, "lbl_chave_ne", "Chave de Acesso", 8, 122);
  edt_chave_ne = campo(ts_nota_entrada, "edt_chave_ne", 8, 138, 380, true);
  // The label is kept in a member because FormShowDoc hides it together with its field when the
  // header has no manual apportionment.
  lbl_valor_rateio_ne = rotulo(ts_nota_entrada, "lbl_valor_rateio_ne", "Valor Rateio", 400, 122);
  edt_valor_rateio_ne = campo(ts_nota_entrada, "edt_valor_rateio_ne", 400, 138, 110);

  // outgoing invoice or load list
  lbl_empresa_ns = empresa(ts_nota_saida, "lbl_empresa_ns");
  rotulo(ts_nota_saida, "lbl_romaneio", "Romaneio", 8, 34);
  edt_romaneio = campo(ts_nota_saida, "edt_romaneio", 8, 50, 100);
  b_romaneio = botao(ts_nota_saida, "b_romaneio", 110, 50);
  rotulo(ts_nota_saida, "lbl_numero_nota_ns", "Nº Nota", 8, 78);
  edt_numero_nota_ns = campo(ts_nota_saida, "edt_numero_nota_ns", 8, 94, 100);
  b_numero_nota_ns = botao(ts_nota_saida, "b_numero_nota_ns", 110, 94);
  edt_cliente_ns = campo(ts_nota_saida, "edt_cliente_ns", 136, 94, 480, true);
  rotulo(ts_nota_saida, "lbl_especie_ns", "Espécie", 8, 122);
  edt_especie_ns = campo(ts_nota_saida, "edt_especie_ns", 8, 138, 60, true);
  rotulo(ts_nota_saida, "lbl_serie_ns", "Série", 74, 122);
  edt_serie_ns = campo(ts_nota_saida, "edt_serie_ns", 74, 138, 50, true);
  rotulo(ts_nota_saida, "lbl_chave_ns", "Chave de Acesso", 130, 122);
  edt_chave_ns = campo(ts_nota_saida, "edt_chave_ns", 130, 138, 380, true);

  // producer invoice with cattle receipt
  lbl_empresa_rg = empresa(TabNFP, "lbl_empresa_rg");
  rotulo(TabNFP, "lbl_fornecedor_rg", "Fornecedor", 8, 34);
  edt_fornecedor_rg = campo(TabNFP, "edt_fornecedor_rg", 8, 50, 80);
  b_fornecedor_rg = botao(TabNFP, "b_fornecedor_rg", 90, 50);
  edt_desc_fornecedor_rg = campo(TabNFP, "edt_desc_fornecedor_rg", 116, 50, 500, true);
  rotulo(TabNFP, "lbl_nota_rg", "Nota", 8, 78);
  edt_nota_rg = campo(TabNFP, "edt_nota_rg", 8, 94, 80);
  b_nota_rg = botao(TabNFP, "b_nota_rg", 90, 94);
  edt_desc_nota_rg = campo(TabNFP, "edt_desc_nota_rg", 116, 94, 200, true);
  rotulo(TabNFP, "lbl_serie_rg", "Série", 322, 78);
  edt_serie_rg = campo(TabNFP, "edt_serie_rg", 322, 94, 50, true);
  rotulo(TabNFP, "lbl_valor_rg", "Valor", 378, 78);
  edt_valor_rg = campo(TabNFP, "edt_valor_rg", 378, 94, 110, true);
  rotulo(TabNFP, "lbl_recebimento_rg", "Recebimento", 8, 122);
  edt_recebimento_rg = campo(TabNFP, "edt_recebimento_rg", 8, 138, 80);
  b_recebimento_rg = botao(TabNFP, "b_recebimento_rg", 90, 138);
  edt_frete_rg = campo(TabNFP, "edt_frete_rg", 116, 138, 110, true);

  // producer invoice typed in
  rotulo(TabNP, "lbl_modelo_np", "Modelo Documento Fiscal", 8, 8);
  cb_modelo_np = new ui::DBLookupComboBox(this, "cb_modelo_np", TabNP);
  cb_modelo_np->SetBounds(8, 24, 230, 22);
  cb_modelo_np->SetList(kModelos);
  rotulo(TabNP, "lbl_especie_np", "Espécie", 244, 8);
  cb_especie_np = new ui::DBComboBox(this, "cb_especie_np", TabNP);
  cb_especie_np->SetBounds(244, 24, 70, 22);
  cb_especie_np->SetItems({"NF", "NFe", "NFP"});
  // The species is not chosen by hand: cb_modelo_npExit derives it from the model.
  cb_especie_np->SetEnabled(false);
  rotulo(TabNP, "lbl_chave_np", "Chave de Acesso", 320, 8);
  edt_chave_np = new ui::DBEdit(this, "edt_chave_np", TabNP);
  edt_chave_np->SetBounds(320, 24, 300, 22);
  rotulo(TabNP, "lbl_numero_np", " Número", 8, 52);
  edt_numero_np = campo(TabNP, "edt_numero_np", 8, 68, 100);
  edt_numero_np->SetMaxLength(9);
  rotulo(TabNP, "lbl_serie_np", "Série / Sub-Série", 114, 52);
  edt_serie_np = campo(TabNP, "edt_serie_np", 114, 68, 80);
  edt_serie_np->SetCharCase(ui::CharCase::Upper);
  rotulo(TabNP, "lbl_data_emissao_np", "Data Emissão", 224, 52);
  edt_data_emissao_np = new ui::DBDateEdit(this, "edt_data_emissao_np", TabNP);
  edt_data_emissao_np->SetBounds(224, 68, 110, 22);
  rotulo(TabNP, "lbl_pecuarista_np", "Pecuarista", 8, 96);
  edt_pecuarista_np = campo(TabNP, "edt_pecuarista_np", 8, 112, 80);
  b_pecuarista_np = botao(TabNP, "b_pecuarista_np", 90, 112, "Pesquisa Proprietários");
  edt_nome_pecuarista_np = campo(TabNP, "edt_nome_pecuarista_np", 116, 112, 500, true);
  rotulo(TabNP, "lbl_propriedade_np", "Propriedade Rural", 8, 140);
  edt_propriedade_np = campo(TabNP, "edt_propriedade_np", 8, 156, 80);
  b_propriedade_np = botao(TabNP, "b_propriedade_np", 90, 156, "Pesquisa Propriedades Rurais");
  edt_desc_propriedade_np = campo(TabNP, "edt_desc_propriedade_np", 116, 156, 500, true);

  // CT-e
  rotulo(TabCTe, "lbl_cte", "CT-e", 8, 8);
  edt_cte = campo(TabCTe, "edt_cte", 8, 24, 100);
  b_cte = botao(TabCTe, "b_cte", 110, 24);
  rotulo(TabCTe, "lbl_especie_cte", "Espécie", 140, 8);
  edt_especie_cte = campo(TabCTe, "edt_especie_cte", 140, 24, 60, true);
  rotulo(TabCTe, "lbl_serie_cte", "Série", 206, 8);
  edt_serie_cte = campo(TabCTe, "edt_serie_cte", 206, 24, 50, true);
  rotulo(TabCTe, "lbl_data_cte", "Data Emissão", 262, 8);
  edt_data_cte = campo(TabCTe, "edt_data_cte", 262, 24, 90, true);
  rotulo(TabCTe, "lbl_chave_cte", "Chave de Acesso", 8, 52);
  edt_chave_cte = campo(TabCTe, "edt_chave_cte", 8, 68, 380, true);

  using T = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
  // One line per searchable field: its search button and its handlers. A null enter handler marks
  // a field whose exit does not compare with an earlier text and so looks its code up again at
  // each exit. The table must come after the controls are created, since it copies their pointers.
  const struct {
    ui::Control* campo;
    ui::SpeedButton* botao;
    void (T::*enter)(ui::Component*);
    void (T::*exit)(ui::Component*);
    void (T::*clique)(ui::Component*);
  } ligacoes[] = {
      {edt_fornecedor_ne, b_fornecedor_ne, &T::edt_fornecedor_neEnter, &T::edt_fornecedor_neExit, &T::b_fornecedor_neClick},
      {edt_numero_nota_ne, b_numero_nota_ne, &T::edt_numero_nota_neEnter, &T::edt_numero_nota_neExit,
       &T::b_numero_nota_neClick},
      {edt_romaneio, b_romaneio, &T::edt_romaneioEnter, &T::edt_romaneioExit, &T::b_romaneioClick},
      {edt_numero_nota_ns, b_numero_nota_ns, &T::edt_numero_nota_nsEnter, &T::edt_numero_nota_nsExit,
       &T::b_numero_nota_nsClick},
      {edt_fornecedor_rg, b_fornecedor_rg, nullptr, &T::edt_fornecedor_rgExit, &T::b_fornecedor_rgClick},
      {edt_nota_rg, b_nota_rg, nullptr, &T::edt_nota_rgExit, &T::b_nota_rgClick},
      {edt_recebimento_rg, b_recebimento_rg, nullptr, &T::edt_recebimento_rgExit, &T::b_recebimento_rgClick},
      {edt_pecuarista_np, b_pecuarista_np, &T::edt_pecuarista_npEnter, &T::edt_pecuarista_npExit,
       &T::b_pecuarista_npClick},
      {edt_propriedade_np, b_propriedade_np, nullptr, &T::edt_propriedade_npExit, &T::b_propriedade_npClick},
      {edt_cte, b_cte, &T::edt_cteEnter, &T::edt_cteExit, &T::b_cteClick},
  };
  for (const auto& l : ligacoes) {
    if (l.enter) l.campo->OnEnter = ui::Handler(this, l.enter);
    l.campo->OnExit = ui::Handler(this, l.exit);
    l.botao->OnClick = ui::Handler(this, l.clique);
    ui::SpeedButton* b = l.botao;
    // The button pointer is captured by value because the table and the loop variable are gone by
    // the time a key is pressed. F3 in a field does the same as clicking its button.
    l.campo->OnKeyDown = [b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3) b->Click();
    };
  }
  // The handler runs on selection, so the species and the access key react at once, and again on
  // leaving. Running it twice does no harm, as it derives everything from the model key.
  cb_modelo_np->OnSelect = ui::Handler(this, &T::cb_modelo_npExit);
  cb_modelo_np->OnExit = ui::Handler(this, &T::cb_modelo_npExit);
  pc_Notas->OnChange = ui::Handler(this, &T::pc_NotasChange);
  // This takes over the show event, so FormShowDoc calls the base class's FormShow itself before
  // its own work.
  OnShow = ui::Handler(this, &T::FormShowDoc);
  B_Novo->OnClick = ui::Handler(this, &T::B_NovoClickDoc);
  B_Grava->OnClick = ui::Handler(this, &T::B_GravaClickDoc);
  Novo1->OnClick = ui::Handler(this, &T::B_NovoClickDoc);
  Grava1->OnClick = ui::Handler(this, &T::B_GravaClickDoc);
}

// Keeps a plain pointer to the detail form and to its data source, so that form must stay alive
// while this dialog is in use. The handlers that read the row mostly return at once while detalhe_
// is still null.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Liga(TF_Nota_Entrada_Detalhe_Novo* detalhe) {
  detalhe_ = detalhe;
  // A load-list insert leaves the posted row relating nothing: it goes inside the same save.
  OnCommit = [this](bool exclusao) {
    if (exclusao || idLinhaRomaneio.IsNull()) return;
    // The condition on NOTA_SAIDA_RELACIONADA protects the row: if it did come to relate an
    // outgoing invoice, the statement deletes nothing.
    Base().ExecuteWith("DELETE /*PRG #1754*/ FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID"
                       " AND NOTA_SAIDA_RELACIONADA IS NULL",
                       {{"ID", idLinhaRomaneio}});
  };
  db::DataSource* f = &detalhe->ds_DocumentosRelacionados;
  // Several pages bind the same column of the one row, such as NUMERO_DOCUMENTO on three of them,
  // which is why changing page clears the row. CODIGO_FORNECEDOR means different things: on the
  // incoming invoice page it holds the party's CNPJ, on the cattle page the supplier's code. Check
  // every page that shares a column before changing what is stored in it.
  const std::pair<ui::DBEdit*, const char*> campos[] = {
      {edt_fornecedor_ne, "CODIGO_FORNECEDOR"}, {edt_nome_ne, "CLIENTE_FORNECEDOR"},
      {edt_numero_nota_ne, "NUMERO_DOCUMENTO"}, {edt_especie_ne, "ESPECIE"},
      {edt_serie_ne, "SERIE"},                  {edt_data_entrada_ne, "DATA_ENTRADA"},
      {edt_chave_ne, "CHAVE_ACESSO"},           {edt_valor_rateio_ne, "VALOR_RATEIO"},
      {edt_romaneio, "SEQUENCIAL_ROMANEIO"},    {edt_numero_nota_ns, "NUMERO_DOCUMENTO"},
      {edt_cliente_ns, "CLIENTE_FORNECEDOR"},   {edt_especie_ns, "ESPECIE"},
      {edt_serie_ns, "SERIE"},                  {edt_chave_ns, "CHAVE_ACESSO"},
      {edt_fornecedor_rg, "CODIGO_FORNECEDOR"}, {edt_desc_fornecedor_rg, "DESCRICAO_FORNECEDOR"},
      {edt_nota_rg, "ID_NOTA_FISCAL_PRODUTOR"}, {edt_desc_nota_rg, "DESCRICAO_NOTA"},
      {edt_serie_rg, "SERIE"},                  {edt_valor_rg, "VALOR_TOTAL"},
      {edt_recebimento_rg, "ID_RECEBIMENTO_GADO"}, {edt_frete_rg, "VALOR_FRETE"},
      {edt_chave_np, "CHAVE_ACESSO"},           {edt_numero_np, "NUMERO_DOCUMENTO"},
      {edt_serie_np, "SERIE"},                  {edt_pecuarista_np, "CODIGO_ENTIDADE"},
      {edt_nome_pecuarista_np, "CLIENTE_FORNECEDOR"}, {edt_propriedade_np, "NP_ID_PROPRIEDADE_RURAL"},
      {edt_desc_propriedade_np, "DESC_PROPRIEDADE_RURAL"}, {edt_cte, "ID_CTE"},
      {edt_especie_cte, "ESPECIE"},             {edt_serie_cte, "SERIE"},
      {edt_data_cte, "DATA_EMISSAO"},           {edt_chave_cte, "CHAVE_ACESSO"}};
  for (const auto& [e, c] : campos) e->SetField(ui::BindField(f, c));
  cb_modelo_np->SetField(ui::BindField(f, "NP_MODELO_DOCUMENTO_FISCAL"));
  cb_especie_np->SetField(ui::BindField(f, "ESPECIE"));
  edt_data_emissao_np->SetField(ui::BindField(f, "DATA_EMISSAO"));
}

// The row being edited belongs to the detail form, not to this dialog. Both this and Cabecalho
// dereference detalhe_, so they need Liga to have run.
db::DataSet& TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Linha() const {
  return detalhe_->q_DocumentosRelacionados;
}
db::DataSet& TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Cabecalho() const { return *detalhe_->MainTable; }

// Called before writing to the row's fields. A row already in Edit or Insert is left as it is, so
// an insert in progress stays an insert, which FormShowDoc and edt_pecuarista_npExit depend on.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Edita() {
  db::DataSet& l = Linha();
  if (l.State() != db::DataSetState::Edit && l.State() != db::DataSetState::Insert) l.Edit();
}

// The active page counts only while its tab is shown; otherwise the result is null, and
// B_NovoClickDoc then finds no field to focus.
ui::TabSheet* TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::PaginaVisivel() const {
  ui::TabSheet* ativa = pc_Notas->ActivePage();
  return ativa && ativa->TabVisible() ? ativa : nullptr;
}

// Reads the date from the control itself and not from the row's DATA_EMISSAO field.
db::TDateTime TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DataEmissaoDigitada() const {
  return edt_data_emissao_np->Date();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::MostraPagina(ui::TabSheet* pagina, bool visivel) {
  pagina->SetTabVisible(visivel);
}

// Works in three steps: hide all pages, choose one from the row's state and relations, then let
// the header's TIPO_DOCUMENTOS_RELACIONADOS override that choice. The page-specific defaults, the
// refresh of the controls and the focus come last because they depend on the page and values set
// before them.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormShowDoc(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  if (!detalhe_ || !MainTable) return;
  db::DataSet& l = Linha();
  db::DataSet& n = Cabecalho();
  for (ui::TabSheet* p : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe}) MostraPagina(p, false);
  const std::string razao = Texto(n.FieldByName("RAZAO_SOCIAL_EMPRESA"));
  for (ui::Label* e : {lbl_empresa_ne, lbl_empresa_ns, lbl_empresa_rg}) e->SetCaption(razao);
  const std::string tipo = Texto(n.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS"));
  // Zero counts as empty here, because a relation column may hold 0 instead of null when nothing
  // is related.
  const auto nulo = [&l](const char* c) { return l.FieldByName(c).IsNull() || Num(l.FieldByName(c).Value()) == 0; };
  const auto habilita = [](std::initializer_list<ui::Control*> cs, bool on) {
    for (ui::Control* c : cs) c->SetEnabled(on);
  };
  if (l.State() == db::DataSetState::Edit) {
    // An existing row shows the page of the one relation it holds. For example, a row with
    // NOTA_SAIDA_RELACIONADA = 812 and the other two relations empty or 0 opens the outgoing
    // invoice page with saving disabled. A row with none of these relations gets the typed
    // producer page if the header's type is "NP".
    if (!nulo("ID_NOTA_FISCAL_PRODUTOR") && nulo("NOTA_ENTRADA_RELACIONADA")) {
      MostraPagina(TabNFP, true);
      pc_Notas->SetActivePage(TabNFP);
      habilita({B_Grava, B_Novo}, true);
    } else if (!nulo("NOTA_SAIDA_RELACIONADA") && nulo("ID_NOTA_FISCAL_PRODUTOR") && nulo("NOTA_ENTRADA_RELACIONADA")) {
      // An outgoing invoice row is only shown.
      MostraPagina(ts_nota_saida, true);
      pc_Notas->SetActivePage(ts_nota_saida);
      habilita({B_Grava, B_Novo, edt_romaneio, b_romaneio, edt_numero_nota_ns, b_numero_nota_ns}, false);
    } else if (!nulo("NOTA_ENTRADA_RELACIONADA") && nulo("ID_NOTA_FISCAL_PRODUTOR") && nulo("NOTA_SAIDA_RELACIONADA")) {
      // A purchase invoice row: only its apportioned value changes.
      MostraPagina(ts_nota_entrada, true);
      pc_Notas->SetActivePage(ts_nota_entrada);
      habilita({B_Novo, edt_fornecedor_ne, b_fornecedor_ne, edt_numero_nota_ne, b_numero_nota_ne}, false);
      // The user cannot choose the invoice again in this case, so the member takes the relation
      // the row already has.
      nota_entrada_relacionada = l.FieldByName("NOTA_ENTRADA_RELACIONADA").Value();
    } else if (tipo == "NP") {
      MostraPagina(TabNP, true);
      pc_Notas->SetActivePage(TabNP);
      habilita({B_Grava, B_Novo}, true);
    }
  } else if (l.State() == db::DataSetState::Insert) {
    // A new row may still become any of these three kinds. The controls are enabled again
    // explicitly because an earlier show for an existing row may have disabled them, and the
    // relations kept in the members are emptied so that none passes over from that row.
    for (ui::TabSheet* p : {ts_nota_entrada, ts_nota_saida, TabNFP}) MostraPagina(p, true);
    habilita({B_Grava, B_Novo, edt_romaneio, b_romaneio, edt_numero_nota_ns, b_numero_nota_ns, edt_fornecedor_ne,
              b_fornecedor_ne, edt_numero_nota_ne, b_numero_nota_ne, edt_valor_rateio_ne},
             true);
    for (const char* c : {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
                          "SERIE", "CHAVE_ACESSO", "ESPECIE"})
      l.FieldByName(c).Clear();
    nota_entrada_relacionada = nota_saida_relacionada = db::Value();
  }
  // A known type in the header wins over the pages chosen above: an insert under type "NS" shows
  // ts_nota_saida alone instead of three pages. With an empty or other type the earlier choice
  // stands. Only the pages change here; the controls enabled or disabled above keep their state.
  ui::TabSheet* pagina = nullptr;
  if (tipo == "NE") pagina = ts_nota_entrada;
  if (tipo == "NS") pagina = ts_nota_saida;
  if (tipo == "RG") pagina = TabNFP;
  if (tipo == "CT") pagina = TabCTe;
  if (tipo == "NP") pagina = TabNP;
  if (pagina) {
    for (ui::TabSheet* p : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe}) MostraPagina(p, p == pagina);
    pc_Notas->SetActivePage(pagina);
  }
  if (tipo == "NE") {
    // The apportioned value is typed just when the header has RATEIO_MANUAL = 1; a null there
    // counts as 0 and hides the field and its label.
    const bool rateio = Num(n.FieldByName("RATEIO_MANUAL").Value()) == 1;
    edt_valor_rateio_ne->SetVisible(rateio);
    lbl_valor_rateio_ne->SetVisible(rateio);
  }
  if (tipo == "NP") {
    // Zero stands for no previous producer, so the first code typed on a new row differs from it
    // and brings the rural property along.
    vPecuaristaOld = db::Value(static_cast<int64_t>(0));
    if (l.State() == db::DataSetState::Insert) {
      // The whole part of a date-time is the day and the fraction is the hour, so floor keeps the
      // date alone: 45000.75 becomes 45000.
      l.FieldByName("DATA_EMISSAO").SetAsFloat(std::floor(DataHoraServidor()));
      // The access key starts disabled to agree with the default model "4"; cb_modelo_npExit
      // enables it when the model becomes "5".
      edt_chave_np->SetEnabled(false);
      l.FieldByName("ESPECIE").SetAsString("NFP");
      l.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").SetAsString("4");
    } else {
      // An existing row has no model selection event on opening, so the key's state is worked out
      // from the stored species.
      edt_chave_np->SetEnabled(Texto(l.FieldByName("ESPECIE")) == "NFe");
      Edita();
    }
  }
  // The row was changed through its fields, so each control reads its value again.
  for (ui::DBEdit* e : {edt_fornecedor_ne, edt_nome_ne, edt_numero_nota_ne, edt_especie_ne, edt_serie_ne,
                        edt_data_entrada_ne, edt_chave_ne, edt_valor_rateio_ne, edt_romaneio, edt_numero_nota_ns,
                        edt_cliente_ns, edt_especie_ns, edt_serie_ns, edt_chave_ns, edt_fornecedor_rg,
                        edt_desc_fornecedor_rg, edt_nota_rg, edt_desc_nota_rg, edt_serie_rg, edt_valor_rg,
                        edt_recebimento_rg, edt_frete_rg, edt_chave_np, edt_numero_np, edt_serie_np, edt_pecuarista_np,
                        edt_nome_pecuarista_np, edt_propriedade_np, edt_desc_propriedade_np, edt_cte, edt_especie_cte,
                        edt_serie_cte, edt_data_cte, edt_chave_cte})
    e->Refresh();
  cb_modelo_np->Refresh();
  cb_especie_np->Refresh();
  edt_data_emissao_np->Refresh();
  // The first field of the visible page gets the focus, tried in page order. On an existing
  // invoice row that field was disabled above, and the Enabled test then leaves the focus alone.
  // The typed producer and CT-e pages have no entry here.
  ui::Control* foco = nullptr;
  if (ts_nota_entrada->TabVisible()) foco = edt_fornecedor_ne;
  else if (ts_nota_saida->TabVisible()) foco = edt_romaneio;
  else if (TabNFP->TabVisible()) foco = edt_fornecedor_rg;
  if (foco && foco->Enabled() && foco->CanFocus() && Visible()) foco->SetFocus();
}

// The order matters: the focus moves to the page's first field, the pending exit handlers run and
// complete the row, and the row is saved after that. Starting the new row before Grava would lose
// the one being typed.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_NovoClickDoc(ui::Component*) {
  ui::Control* primeiro = nullptr;
  if (PaginaVisivel() == ts_nota_entrada) primeiro = edt_fornecedor_ne;
  if (PaginaVisivel() == ts_nota_saida) primeiro = edt_romaneio;
  if (PaginaVisivel() == TabNFP) primeiro = edt_fornecedor_rg;
  if (primeiro && primeiro->Enabled() && primeiro->CanFocus() && Visible()) primeiro->SetFocus();
  ExecutaOnExit();
  Grava();
  // After a load-list insert the dialog closes instead of starting another row.
  if (fechaAposGravar) {
    Close();
    return;
  }
  Novo();
  RodaShow();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_GravaClickDoc(ui::Component* sender) {
  // The row a load-list insert of this save left is removed inside the save (OnCommit), and only it:
  // the import's "Inconsistência" rows and every other row stay.
  TF_DetailGrid5::B_GravaClick(sender);
}

// The common path of the search buttons. return_field is the number of the column, counted from 1
// in the SELECT, whose value goes into the row's field "campo" and into result. It may be a key
// and not the number the user knows; the exit handler run at the end then replaces it with the
// document's data.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pesquisaClick(ui::DBEdit* edt_resultado,
                                                                         const std::string& campo,
                                                                         const std::string& sql, int return_field,
                                                                         ui::Component* sender,
                                                                         const db::Params& parametros) {
  sql_busca = sql;
  const db::Value escolhido = Pesquisa(this).Open(sql, return_field, 1, 1, pgWordSearch, parametros);
  Edita();
  db::Field& f = Linha().FieldByName(campo);
  // With nothing chosen the field and result are emptied and the exit handler does not run, so no
  // lookup follows.
  if (escolhido.IsNull()) {
    f.Clear();
    result = db::Value();
    edt_resultado->Refresh();
    return;
  }
  f.SetValue(escolhido);
  // result and the control's text must both be set before the exit handler runs: the handlers read
  // the text back through UpdateRecord, and the invoice ones also take result as the key already
  // found. The sender is passed on so that a handler can tell a button's choice from typing.
  result = escolhido;
  edt_resultado->Refresh();
  if (edt_resultado->OnExit) edt_resultado->OnExit(sender);
}

// Does nothing unless the row is in Edit or Insert, so changing page on a row that is only being
// viewed cannot start a change. The relations kept in members are emptied with the fields,
// otherwise the row would still point to a document no longer shown.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::limparCampos() {
  if (!detalhe_) return;
  db::DataSet& l = Linha();
  if (l.State() != db::DataSetState::Edit && l.State() != db::DataSetState::Insert) return;
  for (const char* c : {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR", "SERIE",
                        "CHAVE_ACESSO", "ESPECIE", "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA",
                        "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE"})
    l.FieldByName(c).Clear();
  nota_entrada_relacionada = nota_saida_relacionada = db::Value();
}

// The pages share columns of one row, so what was filled on the page left would otherwise appear
// on the new one as if it belonged there.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::pc_NotasChange(ui::Component*) { limparCampos(); }

// --- incoming invoice ----------------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_neEnter(ui::Component*) {
  // Remembers the text so that the exit can tell a real change from just passing through, and
  // drops any earlier search choice.
  cgc_anterior = edt_fornecedor_ne->Text();
  result = db::Value();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_neExit(ui::Component*) {
  if (!detalhe_) return;
  // Moves the typed text into the bound field first, so the text compared below is the one the row
  // holds.
  edt_fornecedor_ne->UpdateRecord();
  cgc_atual = edt_fornecedor_ne->Text();
  // Passing through the field unchanged must not erase the invoice already chosen for this party.
  if (cgc_atual == cgc_anterior) return;
  cgc_anterior = cgc_atual;
  db::DataSet& l = Linha();
  Edita();
  l.FieldByName("CLIENTE_FORNECEDOR").SetAsString("");
  // The invoice shown belonged to the previous party, so its data goes before the new name is
  // looked up.
  for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"}) l.FieldByName(c).Clear();
  const std::string cnpj = Apara(cgc_atual);
  if (!cnpj.empty()) {
    // A party may be a client, a supplier or both, so both registers are searched and MIN reduces
    // the answer to one value: the alphabetically first name, or null when neither has the number.
    // Comparing digits makes "12.345" and "12345" the same. An unknown number leaves the name
    // empty without a message.
    const db::Value nome = Base().QueryValue(
        "SELECT /*PRG #1754*/ MIN(RAZAO_SOCIAL) FROM (SELECT C.RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE C"
        " WHERE TALVO.SO_NUMERO(C.CGC) = TALVO.SO_NUMERO(:CNPJ)"
        " UNION ALL SELECT F.RAZAO_SOCIAL FROM TALVO_MAT.FORNECEDOR F WHERE TALVO.SO_NUMERO(F.CGC) = TALVO.SO_NUMERO(:CNPJ2)) X",
        {{"CNPJ", db::Value(cnpj)}, {"CNPJ2", db::Value(cnpj)}});
    if (!nome.IsNull()) l.FieldByName("CLIENTE_FORNECEDOR").SetValue(nome);
  }
  edt_nome_ne->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedor_neClick(ui::Component*) {
  if (!detalhe_) return;
  // Opens the search directly instead of through b_pesquisaClick, so closing it without a choice
  // leaves the row untouched. Column 2, the CNPJ, is returned because that is what
  // CODIGO_FORNECEDOR holds on this page; the exit called at the end looks up the name, and does
  // nothing if the same party was chosen.
  const db::Value cnpj = Pesquisa(this).Open(
      "SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\", C.CODIGO_CLIENTE \"Código\""
      "  FROM TALVO_FIN.CLIENTE C WHERE EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE)"
      " UNION ALL"
      " SELECT F.RAZAO_SOCIAL, F.CGC, F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F"
      "  WHERE EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)",
      2, 1, 1, pgWordSearch);
  if (cnpj.IsNull()) return;
  Edita();
  Linha().FieldByName("CODIGO_FORNECEDOR").SetValue(cnpj);
  edt_fornecedor_ne->Refresh();
  edt_fornecedor_neExit(b_fornecedor_ne);
}

// result is emptied so that a number typed now is looked up again and does not reuse an earlier
// choice. seq_anterior is shared with the outgoing invoice and CT-e fields, so each of them sets
// it on entry.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neEnter(ui::Component*) {
  result = db::Value();
  seq_anterior = edt_numero_nota_ne->Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neExit(ui::Component*) {
  if (!detalhe_) return;
  edt_numero_nota_ne->UpdateRecord();
  db::DataSet& l = Linha();
  db::DataSet& n = Cabecalho();
  seq_atual = edt_numero_nota_ne->Text();
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // When the search button ran first, result already holds the chosen invoice's key and the typed
  // text is not looked up, as the text then shows that same key and not an invoice number.
  if (result.IsNull() && !Apara(seq_atual).empty()) {
    // The first invoice of the typed party and number (an empty party matches nothing).
    result = Base().QueryValue(std::string("SELECT /*PRG #1754*/ MIN(N.SEQUENCIAL_NOTA_ENTRADA)") + kNotasEntrada +
                                   " AND N.NOTA_ENTRADA = :NUMERO AND TALVO.SO_NUMERO(" + kParteNota +
                                   ") = TALVO.SO_NUMERO(:CNPJ)",
                               {{"NOTA", nota},
                                {"NOTA2", nota},
                                {"NUMERO", Inteiro(seq_atual)},
                                {"CNPJ", db::Value(Apara(edt_fornecedor_ne->Text()))}});
  }
  if (seq_atual == seq_anterior) return;
  Edita();
  // The relation is stored as the invoice's key. When nothing was found it becomes null, so an
  // unknown number does not keep the previous invoice related.
  nota_entrada_relacionada = result;
  if (!result.IsNull()) {
    auto st = Base().Prepare(
        "SELECT /*PRG #1754*/" + std::string(kParteNota) +
        " CNPJ, NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL), N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.CHAVE_ACESSO_NFE, N.DATA_ENTRADA"
        "  FROM TALVO_MAT.NOTA_ENTRADA N"
        "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
        "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    st.BindAll({{"NOTA", result}});
    if (st.Step()) {
      // The names follow the order of the SELECT's seven columns, so both lists must change
      // together. NUMERO_DOCUMENTO is written here too, which turns the key left by the search
      // back into the invoice number.
      const char* campos[] = {"CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE",
                              "ESPECIE",           "CHAVE_ACESSO",       "DATA_ENTRADA"};
      for (int i = 0; i < 7; ++i) l.FieldByName(campos[i]).SetValue(st.Column(i));
    }
    cgc_anterior = edt_fornecedor_ne->Text();
  } else {
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"}) l.FieldByName(c).Clear();
  }
  for (ui::DBEdit* e : {edt_fornecedor_ne, edt_nome_ne, edt_numero_nota_ne, edt_serie_ne, edt_especie_ne, edt_chave_ne,
                        edt_data_entrada_ne})
    e->Refresh();
  // The text may have changed from key to number just now; storing it keeps a second exit from
  // taking that as a new entry.
  seq_anterior = edt_numero_nota_ne->Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_neClick(ui::Component* sender) {
  if (!detalhe_) return;
  const db::Value nota = Cabecalho().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // The search starts from the same conditions as the typed lookup, so it offers nothing that the
  // lookup would exclude. An empty party lists the invoices of all parties, while a filled one
  // adds its condition and its parameter together.
  std::string filtro = kNotasEntrada;
  db::Params p{{"NOTA", nota}, {"NOTA2", nota}};
  const std::string cnpj = Apara(edt_fornecedor_ne->Text());
  if (!cnpj.empty()) {
    filtro += std::string(" AND TALVO.SO_NUMERO(") + kParteNota + ") = TALVO.SO_NUMERO(:CNPJ)";
    p.push_back({"CNPJ", db::Value(cnpj)});
  }
  seq_anterior = edt_numero_nota_ne->Text() + "\x01";  // the exit takes the choice as a change
  // Column 5 is the sequential, which is unique, while an invoice number may repeat between
  // parties. Choosing number 1234 with sequential 98765 puts 98765 in NUMERO_DOCUMENTO and in
  // result; the exit handler loads that invoice and writes 1234 back.
  b_pesquisaClick(edt_numero_nota_ne, "NUMERO_DOCUMENTO",
                  "SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"Número Documento\", N.SERIE \"Série\", N.ESPECIE \"Espécie\","
                  " NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) \"Fornecedor/Cliente\", N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\","
                  " N.DATA_ENTRADA \"Data\"" + filtro + " ORDER BY N.DATA_ENTRADA DESC",
                  5, sender, p);
}

// --- outgoing invoice or load list ---------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneioEnter(ui::Component*) {
  rom_anterior = edt_romaneio->Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneioExit(ui::Component*) {
  if (!detalhe_) return;
  edt_romaneio->UpdateRecord();
  db::DataSet& l = Linha();
  db::DataSet& n = Cabecalho();
  rom_atual = edt_romaneio->Text();
  // Text that is not a whole number becomes null, matches no load list in the count below and so
  // ends in the same message as an unknown one.
  const db::Value romaneio = Inteiro(rom_atual);
  // A filled load list is checked at every exit, even when unchanged, because its validity depends
  // on the header's supplier. An empty one is accepted, since an outgoing invoice can be chosen
  // without it.
  if (!Apara(rom_atual).empty()) {
    const db::Value entidade = BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
                                          n.FieldByName("CODIGO_FORNECEDOR").Value());
    const int64_t ligado =
        Base()
            .QueryValue(std::string("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_VEN.ROMANEIO R"
                                    " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND") + kRomaneiosFornecedor,
                        {{"ROMANEIO", romaneio}, {"ENTIDADE", entidade}, {"ENTIDADE2", entidade},
                         {"FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()}})
            .AsInteger();
    if (ligado == 0) {
      ui::MessageDlg("O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                     "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!",
                     ui::mtError, ui::mbOK);
      // The refused number is removed from the row before the exit is interrupted, so it cannot be
      // saved, and the focus goes back for another try.
      Edita();
      l.FieldByName("SEQUENCIAL_ROMANEIO").Clear();
      edt_romaneio->Refresh();
      if (edt_romaneio->CanFocus() && Visible()) edt_romaneio->SetFocus();
      ui::Abort();
    }
  }
  // The outgoing invoice shown was chosen under the previous load list, so a new one empties it.
  if (rom_atual != rom_anterior) {
    Edita();
    for (const char* c : {"NUMERO_DOCUMENTO", "CLIENTE_FORNECEDOR", "SERIE", "ESPECIE"}) l.FieldByName(c).Clear();
    for (ui::DBEdit* e : {edt_numero_nota_ns, edt_cliente_ns, edt_serie_ns, edt_especie_ns}) e->Refresh();
    rom_anterior = rom_atual;
  }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_romaneioClick(ui::Component* sender) {
  if (!detalhe_) return;
  db::DataSet& n = Cabecalho();
  const db::Value entidade =
      BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
  // Uses the same condition as the check in edt_romaneioExit, so a load list offered here also
  // passes that check. The two must be kept in step, which sharing kRomaneiosFornecedor ensures.
  b_pesquisaClick(edt_romaneio, "SEQUENCIAL_ROMANEIO",
                  std::string("SELECT /*PRG #1754*/ R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\","
                              " R.PLACA_VEICULO || ' / ' || R.UF_PLACA \"Placa / U.F.\" FROM TALVO_VEN.ROMANEIO R WHERE") +
                      kRomaneiosFornecedor + " ORDER BY R.DATA DESC",
                  1, sender,
                  {{"ENTIDADE", entidade}, {"ENTIDADE2", entidade}, {"FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()}});
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsEnter(ui::Component*) {
  seq_anterior = edt_numero_nota_ns->Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsExit(ui::Component* sender) {
  if (!detalhe_) return;
  edt_numero_nota_ns->UpdateRecord();
  db::DataSet& l = Linha();
  db::DataSet& n = Cabecalho();
  seq_atual = edt_numero_nota_ns->Text();
  // The sender decides what the number in result means. After the button it is the key
  // SEQUENCIAL_NOTA_SAIDA; when typed it is the invoice number NOTA_SAIDA. With 5001 in result,
  // the button's path reads the invoice whose key is 5001 and the typed path one numbered 5001, so
  // mixing them would relate another invoice.
  const bool doBotao = sender == b_numero_nota_ns;
  // After the button the text is not compared, because a chosen key could equal the text that was
  // there before.
  if (seq_atual == seq_anterior && !doBotao) return;
  if (!doBotao) result = Inteiro(seq_atual);
  Edita();
  if (result.IsNull()) {
    for (const char* c : {"SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"}) l.FieldByName(c).Clear();
  } else {
    std::string sql = std::string("SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA, S.SEQUENCIAL_ROMANEIO, S.NOTA_SAIDA,"
                                  " S.SERIE, S.ESPECIE, NF.CHAVE_ACESSO, C.RAZAO_SOCIAL") + kNotasSaida;
    // The statement and its parameters grow side by side: each condition added to the text must
    // add its own names here, and the branches below do not bind the same set.
    db::Params p{{"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}};
    sql += doBotao ? " AND S.SEQUENCIAL_NOTA_SAIDA = :CHAVE" : " AND S.NOTA_SAIDA = :CHAVE";
    p.push_back({"CHAVE", result});
    const db::Value romaneio = Inteiro(edt_romaneio->Text());
    // With a load list filled, the invoice must belong to it or to one that has it as master.
    // Without one, the invoice must be on a load list tied to the header's supplier, either as
    // carrier or as client.
    if (!romaneio.IsNull()) {
      sql += " AND (S.SEQUENCIAL_ROMANEIO = :ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :MESTRE)";
      p.push_back({"ROMANEIO", romaneio});
      p.push_back({"MESTRE", romaneio});
    } else {
      const db::Value entidade = BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
                                            n.FieldByName("CODIGO_FORNECEDOR").Value());
      sql += std::string(" AND") + kRomaneiosFornecedor;
      p.push_back({"ENTIDADE", entidade});
      p.push_back({"ENTIDADE2", entidade});
      p.push_back({"FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()});
    }
    auto st = Base().Prepare(sql + " ORDER BY S.SEQUENCIAL_NOTA_SAIDA");
    st.BindAll(p);
    // An invoice number can match more than one invoice; the ordering makes the one with the
    // lowest sequential win.
    if (st.Step()) {
      nota_saida_relacionada = st.Column(0);
      const char* campos[] = {"SEQUENCIAL_ROMANEIO", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO",
                              "CLIENTE_FORNECEDOR"};
      // Column 0 is the key kept as the relation, so the fields start at column 1. The load list
      // is among them: choosing an invoice also fills in the load list it travelled on.
      for (int i = 0; i < 6; ++i) l.FieldByName(campos[i]).SetValue(st.Column(i + 1));
      // Column 2 is the invoice number now shown, so leaving the field again unchanged does not
      // repeat the lookup.
      seq_anterior = Texto(st.Column(2));
    }
  }
  for (ui::DBEdit* e : {edt_romaneio, edt_numero_nota_ns, edt_serie_ns, edt_especie_ns, edt_chave_ns, edt_cliente_ns})
    e->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_nsClick(ui::Component*) {
  if (!detalhe_) return;
  db::DataSet& n = Cabecalho();
  std::string filtro = kNotasSaida;
  db::Params p{{"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}};
  // The load list saved in the row comes first; the text in the control is used when the row has
  // none yet.
  db::Value romaneio = Linha().FieldByName("SEQUENCIAL_ROMANEIO").Value();
  if (romaneio.IsNull()) romaneio = Inteiro(edt_romaneio->Text());
  if (!romaneio.IsNull()) {
    filtro += " AND (S.SEQUENCIAL_ROMANEIO = :ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :MESTRE)";
    p.push_back({"ROMANEIO", romaneio});
    p.push_back({"MESTRE", romaneio});
  } else {
    const db::Value entidade =
        BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
    filtro += std::string(" AND") + kRomaneiosFornecedor;
    p.push_back({"ENTIDADE", entidade});
    p.push_back({"ENTIDADE2", entidade});
    p.push_back({"FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()});
  }
  // Passes b_numero_nota_ns itself as the sender because edt_numero_nota_nsExit compares against
  // that button to read column 6, the sequential, as a key.
  b_pesquisaClick(edt_numero_nota_ns, "NUMERO_DOCUMENTO",
                  "SELECT /*PRG #1754*/ S.NOTA_SAIDA \"Número Documento\", C.RAZAO_SOCIAL \"Cliente\","
                  " S.SEQUENCIAL_ROMANEIO \"Romaneio\", S.SERIE \"Série\", S.ESPECIE \"Espécie\","
                  " S.SEQUENCIAL_NOTA_SAIDA \"Sequencial\"" + filtro,
                  6, b_numero_nota_ns, p);
}

// --- producer invoice with cattle receipt --------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_rgExit(ui::Component*) {
  if (!detalhe_) return;
  edt_fornecedor_rg->UpdateRecord();
  db::DataSet& l = Linha();
  const db::Value codigo = Inteiro(edt_fornecedor_rg->Text());
  Edita();
  if (!codigo.IsNull() && codigo.AsInteger() != 0) {
    l.FieldByName("DESCRICAO_FORNECEDOR")
        .SetValue(BuscaCampo("TALVO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", codigo));
  } else {
    l.FieldByName("CODIGO_FORNECEDOR").SetAsString("0");
    l.FieldByName("DESCRICAO_FORNECEDOR").SetAsString("<Todos>");
  }
  edt_fornecedor_rg->Refresh();
  edt_desc_fornecedor_rg->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedor_rgClick(ui::Component* sender) {
  b_pesquisaClick(edt_fornecedor_rg, "CODIGO_FORNECEDOR",
                  "SELECT * FROM (SELECT 0 \"Código\", '<Todos>' \"Razão Social\", '' \"Fantasia\" FROM DUAL"
                  " UNION ALL SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.NOME_FANTASIA FROM TALVO_MAT.FORNECEDOR F) X"
                  " ORDER BY 1",
                  1, sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_nota_rgExit(ui::Component*) {
  if (!detalhe_) return;
  edt_nota_rg->UpdateRecord();
  db::DataSet& l = Linha();
  const db::Value id = Inteiro(edt_nota_rg->Text());
  if (id.IsNull()) return;
  // The number typed here is the invoice's ID, and the invoice number appears in the description.
  // The receipt is tied to the invoice through the purchase order; taking the lowest receipt ID
  // keeps one result row when an order has several. An invoice without a receipt still comes back,
  // with freight 0.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ NP.ID_NOTA_FISCAL_PRODUTOR, NP.NUMERO_NOTA || ' - ' || TO_CHAR(NP.DATA_EMISSAO, 'DD/MM/YYYY'),"
      "       NP.SERIE, NP.VALOR_TOTAL, NVL(R.VALOR_FRETE, 0), R.ID_RECEBIMENTO_GADO"
      "  FROM TALVO_PEC.NOTA_FISCAL_PRODUTOR NP"
      "  LEFT JOIN TALVO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO ="
      "       (SELECT MIN(R2.ID_RECEBIMENTO_GADO) FROM TALVO_PEC.RECEBIMENTO_GADO R2"
      "         WHERE R2.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO)"
      " WHERE NP.ID_NOTA_FISCAL_PRODUTOR = :ID");
  st.BindAll({{"ID", id}});
  // An unknown ID changes nothing in the row beyond the typed value itself.
  if (!st.Step()) return;
  Edita();
  const char* campos[] = {"ID_NOTA_FISCAL_PRODUTOR", "DESCRICAO_NOTA", "SERIE", "VALOR_TOTAL", "VALOR_FRETE"};
  for (int i = 0; i < 5; ++i) l.FieldByName(campos[i]).SetValue(st.Column(i));
  // A receipt the user already chose is kept; the one found by the query just fills an empty
  // field.
  if (l.FieldByName("ID_RECEBIMENTO_GADO").IsNull()) l.FieldByName("ID_RECEBIMENTO_GADO").SetValue(st.Column(5));
  for (ui::Control* c : std::initializer_list<ui::Control*>{edt_serie_rg, edt_valor_rg, b_recebimento_rg})
    c->SetEnabled(false);
  for (ui::DBEdit* e : {edt_nota_rg, edt_desc_nota_rg, edt_serie_rg, edt_valor_rg, edt_frete_rg, edt_recebimento_rg})
    e->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_nota_rgClick(ui::Component* sender) {
  if (!detalhe_) return;
  db::DataSet& l = Linha();
  // Offers invoices whose purchase order has freight type 'C' and at least one receipt, and which
  // this purchase invoice does not relate yet. The supplier and the receipt already on the page
  // narrow the list further below.
  std::string sql =
      "SELECT /*PRG #1754*/ NP.ID_NOTA_FISCAL_PRODUTOR \"Código\", NP.NUMERO_NOTA \"Número\", NP.DATA_EMISSAO \"Data\","
      " NP.ESPECIE \"Espécie\""
      "  FROM TALVO_PEC.NOTA_FISCAL_PRODUTOR NP"
      "  JOIN TALVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO"
      " WHERE O.TIPO_FRETE = 'C'"
      "   AND EXISTS (SELECT 1 FROM TALVO_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
      "                      AND D.ID_NOTA_FISCAL_PRODUTOR = NP.ID_NOTA_FISCAL_PRODUTOR)";
  db::Params p{{"NOTA", Cabecalho().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}};
  const db::Value fornecedor = Inteiro(edt_fornecedor_rg->Text());
  // The page holds a supplier code while the producer invoice holds an entity, so the condition
  // goes through the supplier's ID_ENTIDADE.
  if (!fornecedor.IsNull() && fornecedor.AsInteger() != 0) {
    sql += " AND NP.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM TALVO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)";
    p.push_back({"FORNECEDOR", fornecedor});
  }
  // A receipt chosen first limits the invoices to those of its purchase order, the mirror of what
  // b_recebimento_rgClick does, so that the two can be filled in either order and still belong
  // together.
  if (!l.FieldByName("ID_RECEBIMENTO_GADO").IsNull()) {
    sql += " AND O.ID_ORDEM_COMPRA_GADO = (SELECT R.ID_ORDEM_COMPRA_GADO FROM TALVO_PEC.RECEBIMENTO_GADO R"
           "                               WHERE R.ID_RECEBIMENTO_GADO = :RECEBIMENTO)";
    p.push_back({"RECEBIMENTO", l.FieldByName("ID_RECEBIMENTO_GADO").Value()});
  }
  b_pesquisaClick(edt_nota_rg, "ID_NOTA_FISCAL_PRODUTOR", sql + " ORDER BY NP.DATA_EMISSAO DESC", 1, sender, p);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_recebimento_rgExit(ui::Component*) {
  if (!detalhe_) return;
  edt_recebimento_rg->UpdateRecord();
  const db::Value id = Inteiro(edt_recebimento_rg->Text());
  if (id.IsNull()) return;
  Edita();
  // Reads the freight of the receipt now in the field, replacing the value that came with the
  // invoice.
  Linha().FieldByName("VALOR_FRETE").SetValue(BuscaCampo("TALVO_PEC.RECEBIMENTO_GADO", "VALOR_FRETE", "ID_RECEBIMENTO_GADO", id));
  edt_frete_rg->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_recebimento_rgClick(ui::Component* sender) {
  if (!detalhe_) return;
  db::DataSet& l = Linha();
  std::string sql =
      "SELECT /*PRG #1754*/ R.ID_RECEBIMENTO_GADO \"Código\", R.DATA_EMISSAO \"Data Emissão\", R.VALOR_FRETE \"Valor\""
      "  FROM TALVO_PEC.RECEBIMENTO_GADO R"
      "  JOIN TALVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO"
      " WHERE O.TIPO_FRETE = 'C'";
  db::Params p;
  // With an invoice already in the row, the list holds the receipts of its purchase order. Without
  // one, it holds receipts whose order has some producer invoice, so that an invoice can still be
  // found for the choice.
  if (!l.FieldByName("ID_NOTA_FISCAL_PRODUTOR").IsNull()) {
    sql += " AND O.ID_ORDEM_COMPRA_GADO = (SELECT NP.ID_ORDEM_COMPRA_GADO FROM TALVO_PEC.NOTA_FISCAL_PRODUTOR NP"
           "                               WHERE NP.ID_NOTA_FISCAL_PRODUTOR = :NFP)";
    p.push_back({"NFP", l.FieldByName("ID_NOTA_FISCAL_PRODUTOR").Value()});
  } else {
    sql += " AND EXISTS (SELECT 1 FROM TALVO_PEC.NOTA_FISCAL_PRODUTOR NP WHERE NP.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)";
  }
  b_pesquisaClick(edt_recebimento_rg, "ID_RECEBIMENTO_GADO", sql + " ORDER BY R.ID_RECEBIMENTO_GADO DESC", 1, sender, p);
}

// --- producer invoice typed in -------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::cb_modelo_npExit(ui::Component*) {
  if (!detalhe_) return;
  db::DataSet& l = Linha();
  // The combo's key is empty until something is selected in it, so the model stored in the row is
  // used then, for instance the default "4" of a new row.
  const std::string modelo = cb_modelo_np->KeyValue().empty() ? Texto(l.FieldByName("NP_MODELO_DOCUMENTO_FISCAL"))
                                                               : cb_modelo_np->KeyValue();
  Edita();
  // Model "5" gives species "NFe" and opens the access key for typing. The others erase the key,
  // so one typed earlier is not saved with a document of another model: "6" gives "NF", "7" gives
  // "GTA", and "1" or "4" give "NFP".
  if (modelo == "5") {
    edt_chave_np->SetEnabled(true);
    l.FieldByName("ESPECIE").SetAsString("NFe");
    if (edt_chave_np->CanFocus() && Visible()) edt_chave_np->SetFocus();
  } else {
    l.FieldByName("CHAVE_ACESSO").Clear();
    edt_chave_np->SetEnabled(false);
    l.FieldByName("ESPECIE").SetAsString(modelo == "6" ? "NF" : modelo == "7" ? "GTA" : "NFP");
  }
  edt_chave_np->Refresh();
  cb_especie_np->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_pecuarista_npEnter(ui::Component*) {
  // Taken from the row before typing, so that the exit can tell whether the producer really
  // changed.
  vPecuaristaOld = Linha().FieldByName("CODIGO_ENTIDADE").Value();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_pecuarista_npExit(ui::Component*) {
  if (!detalhe_) return;
  edt_pecuarista_np->UpdateRecord();
  db::DataSet& l = Linha();
  const db::Value codigo = Inteiro(edt_pecuarista_np->Text());
  Edita();
  if (codigo.IsNull() || codigo.AsInteger() == 0) {
    l.FieldByName("CLIENTE_FORNECEDOR").SetAsString("");
    edt_nome_pecuarista_np->Refresh();
    return;
  }
  // The code is looked up within kPecuaristas, so an entity that exists but is not related as type
  // 5 is refused like an unknown code.
  auto st = Base().Prepare(std::string("SELECT /*PRG #1754*/ E.NOME, E.ID_ENTIDADE") + kPecuaristas +
                           " AND E.CODIGO_ENTIDADE = :CODIGO");
  st.BindAll({{"CODIGO", codigo}});
  const auto volta = [this] {
    if (edt_pecuarista_np->CanFocus() && Visible()) edt_pecuarista_np->SetFocus();
  };
  if (!st.Step()) {
    Informa("O Código selecionado não é um pecuarista válido! ");
    l.FieldByName("CLIENTE_FORNECEDOR").Clear();
    edt_nome_pecuarista_np->Refresh();
    volta();
    return;
  }
  l.FieldByName("CLIENTE_FORNECEDOR").SetValue(st.Column(0));
  // The row keeps the internal ID beside the typed code because the rural property searches filter
  // by this ID.
  l.FieldByName("NP_ID_ENTIDADE").SetValue(st.Column(1));
  const db::Value entidade = st.Column(1);
  // A property is proposed just on a new row whose code changed. Typing 35 over an empty code
  // compares 35 with 0 and loads one; entering and leaving again compares 35 with 35 and keeps a
  // property picked by hand meanwhile. On an existing row the stored property stays.
  if (l.State() == db::DataSetState::Insert && Num(codigo) != Num(vPecuaristaOld)) {
    auto pr = Base().Prepare(
        "SELECT /*PRG #1754*/ PR.ID_PROPRIEDADE_RURAL, PR.DESCRICAO FROM TALVO_PEC.PROPRIEDADE_RURAL PR"
        " WHERE PR.ID_ENTIDADE = :ENTIDADE ORDER BY PR.ID_PROPRIEDADE_RURAL");
    pr.BindAll({{"ENTIDADE", entidade}});
    // The ordering makes the property with the lowest ID the one proposed; the user can choose
    // another with its own button. A producer without a property is not accepted on a new row, so
    // the name is emptied and the focus returns to the code.
    if (pr.Step()) {
      l.FieldByName("NP_ID_PROPRIEDADE_RURAL").SetValue(pr.Column(0));
      l.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(pr.Column(1));
    } else {
      Informa("Não existe Propriedade Rural cadastrada para o Pecuarista! ");
      l.FieldByName("CLIENTE_FORNECEDOR").Clear();
      l.FieldByName("DESC_PROPRIEDADE_RURAL").Clear();
      l.FieldByName("NP_ID_PROPRIEDADE_RURAL").Clear();
      volta();
    }
  }
  for (ui::DBEdit* e : {edt_nome_pecuarista_np, edt_propriedade_np, edt_desc_propriedade_np}) e->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pecuarista_npClick(ui::Component*) {
  if (!detalhe_) return;
  const db::Value escolhido = Pesquisa(this).Open(
      std::string("SELECT /*PRG #1754*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF/CNPJ\"") +
          kPecuaristas,
      1, 2, 3, pgWordSearch);
  if (escolhido.IsNull()) return;
  Edita();
  // The old code must be read before the new one is written: afterwards both would be equal and
  // the exit handler would not bring the new producer's property.
  vPecuaristaOld = Linha().FieldByName("CODIGO_ENTIDADE").Value();
  Linha().FieldByName("CODIGO_ENTIDADE").SetValue(escolhido);
  edt_pecuarista_np->Refresh();
  edt_pecuarista_npExit(b_pecuarista_np);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_propriedade_npExit(ui::Component*) {
  if (!detalhe_) return;
  edt_propriedade_np->UpdateRecord();
  db::DataSet& l = Linha();
  const db::Value id = Inteiro(edt_propriedade_np->Text());
  if (id.IsNull()) return;
  Edita();
  // The property is searched together with the producer's entity. An ID that belongs to another
  // producer gives null through MIN, so the description ends up empty.
  l.FieldByName("DESC_PROPRIEDADE_RURAL")
      .SetValue(Base().QueryValue("SELECT /*PRG #1754*/ MIN(PR.DESCRICAO) FROM TALVO_PEC.PROPRIEDADE_RURAL PR"
                                  " WHERE PR.ID_PROPRIEDADE_RURAL = :ID AND PR.ID_ENTIDADE = :ENTIDADE",
                                  {{"ID", id}, {"ENTIDADE", l.FieldByName("NP_ID_ENTIDADE").Value()}}));
  edt_desc_propriedade_np->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_propriedade_npClick(ui::Component*) {
  if (!detalhe_) return;
  // Lists the properties of the producer already in the row. While NP_ID_ENTIDADE is null the
  // condition matches nothing and the list is empty, so the producer has to be filled first.
  const db::Value escolhido = Pesquisa(this).Open(
      "SELECT /*PRG #1754*/ PR.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", PR.INSCRICAO_PRODUTOR \"Inscrição Produtor\","
      " PR.CEP \"Cep\", PR.CNPJ \"CNPJ\", PR.ENDERECO \"Endereço\", PR.FONE \"Telefone\""
      "  FROM TALVO_PEC.PROPRIEDADE_RURAL PR WHERE PR.ID_ENTIDADE = :ENTIDADE",
      1, 2, 3, pgWordSearch, {{"ENTIDADE", Linha().FieldByName("NP_ID_ENTIDADE").Value()}});
  if (escolhido.IsNull()) return;
  Edita();
  Linha().FieldByName("NP_ID_PROPRIEDADE_RURAL").SetValue(escolhido);
  edt_propriedade_np->Refresh();
  edt_propriedade_npExit(b_propriedade_np);
}

// --- CT-e ----------------------------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_cteEnter(ui::Component*) { seq_anterior = edt_cte->Text(); }

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_cteExit(ui::Component*) {
  if (!detalhe_) return;
  edt_cte->UpdateRecord();
  db::DataSet& l = Linha();
  db::DataSet& n = Cabecalho();
  seq_atual = edt_cte->Text();
  if (seq_atual == seq_anterior) return;
  // Stored before the lookup, so leaving the field again with the same text does not repeat it,
  // whether or not a CT-e was found.
  seq_anterior = seq_atual;
  Edita();
  if (Apara(seq_atual).empty()) {
    // TIPO goes together with the document data, because it is set below just when a CT-e was
    // found.
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"}) l.FieldByName(c).Clear();
  } else {
    // The header's party: the supplier's entity, else the client's.
    db::Value entidade =
        BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
    // A header without a supplier, or whose supplier has no entity, is searched by its client
    // instead. Without either, the null entity matches no CT-e.
    if (entidade.IsNull())
      entidade = BuscaCampo("TALVO_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", n.FieldByName("CODIGO_CLIENTE").Value());
    // The typed value is compared with ID_CTE and not with the document number. kCTes brings
    // :ENTIDADE and :NOTA, while the subquery for the name has its own :ENTIDADE2, so the same
    // entity is bound twice.
    auto st = Base().Prepare(std::string("SELECT /*PRG #1754*/ (SELECT E.NOME FROM TALVO_VEN.ENTIDADE E WHERE"
                                         " E.ID_ENTIDADE = :ENTIDADE2), CT.NUMERO_DOCUMENTO, CT.SERIE, CT.ESPECIE,"
                                         " CT.CHAVE_ACESSO, CT.DATA_EMISSAO") +
                             kCTes + " AND CT.ID_CTE = :CTE");
    st.BindAll({{"ENTIDADE", entidade},
                {"ENTIDADE2", entidade},
                {"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                {"CTE", Inteiro(seq_atual)}});
    if (st.Step()) {
      // The names follow the order of the six columns selected above. The first is the name of the
      // header's party, not that of the CT-e's issuer, which is what the search window shows.
      const char* campos[] = {"CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO",
                              "DATA_EMISSAO"};
      for (int i = 0; i < 6; ++i) l.FieldByName(campos[i]).SetValue(st.Column(i));
      l.FieldByName("TIPO").SetAsString("C");
    }
  }
  for (ui::DBEdit* e : {edt_especie_cte, edt_serie_cte, edt_data_cte, edt_chave_cte}) e->Refresh();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_cteClick(ui::Component* sender) {
  if (!detalhe_) return;
  db::DataSet& n = Cabecalho();
  db::Value entidade =
      BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
  if (entidade.IsNull())
    entidade = BuscaCampo("TALVO_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", n.FieldByName("CODIGO_CLIENTE").Value());
  // The added character cannot be typed text, so edt_cteExit sees a change even when the same CT-e
  // is chosen again, and reloads its data.
  seq_anterior = edt_cte->Text() + "\x01";
  // Column 1 is ID_CTE, the value edt_cteExit expects. Sharing kCTes and the same choice of entity
  // makes both agree on which CT-es are accepted.
  b_pesquisaClick(edt_cte, "ID_CTE",
                  std::string("SELECT /*PRG #1754*/ CT.ID_CTE \"CTE\", CT.NUMERO_DOCUMENTO \"Número Documento\","
                              " CT.SERIE \"Série\", CT.ESPECIE \"Espécie\", (SELECT E.NOME FROM TALVO_VEN.ENTIDADE E"
                              " WHERE E.ID_ENTIDADE = CT.ID_EMITENTE) \"Fornecedor/Cliente\","
                              " CT.DATA_EMISSAO \"Data Emissão\", CT.CHAVE_ACESSO \"Chave Acesso\"") +
                      kCTes,
                  1, sender, {{"ENTIDADE", entidade}, {"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
}
