// "&Imprime" and "&Visualiza" of the freight-bill list: the built-in dot-matrix freight-bill
// page, one bill a page in selection order; "&Imprime" generates each bill's freight invoice
// and marks it printed once its pages are laid out and the printer is chosen.
#include <algorithm>
#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "freight/U_Fretes_CTRC.h"
#include "freight/U_Fretes_CTRC_Titulo.h"
#include "foundation/NumeroDigitado.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "foundation/PesquisaGlobalComum.h"

namespace {

db::Database& Banco() { return DataModule_Library->Database1; }

// Field readers used by the whole page layout. This one hands back the text as the dataset gives
// it; Numero is the one for values that may be missing.
std::string Texto(const db::DataSet& q, const char* campo) { return q.FieldByName(campo).AsString(); }
// A null or empty field counts as 0, so a bill without a toll still prints "0.00" and a flag that
// was left blank compares as 0.
double Numero(const db::DataSet& q, const char* campo) {
  const db::Field& f = q.FieldByName(campo);
  return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat();
}
std::string Formata(const char* mascara, double v) { return db::FormatFloat(mascara, v); }
std::string Esquerda(const std::string& s, size_t n) {
  // Characters, not bytes: the text is UTF-8.
  const std::u32string u = QString::fromStdString(s).toStdU32String();
  // Counting code points keeps an accented letter whole: "Ração" cut to 3 gives "Raç", where a cut
  // at 3 bytes would stop in the middle of the "ç". Text shorter than n comes back as it is.
  return QString::fromStdU32String(u.substr(0, n)).toStdString();
}
std::string Fatia(const std::u32string& u, size_t inicio, size_t n) {
  // substr throws when the start lies beyond the end, so a slice past the text is answered with an
  // empty string. ImprimeFretes relies on this for the note lines that a short text does not
  // reach.
  if (inicio >= u.size()) return {};
  return QString::fromStdU32String(u.substr(inicio, n)).toStdString();
}
// Length in characters, the unit in which columns are counted; a byte count would shift accented
// city names to the left in ImpDireita.
size_t Comprimento(const std::string& s) { return QString::fromStdString(s).toStdU32String().size(); }

// A value right-aligned to end at a column.
void ImpDireita(print::ImpressoraMatricial& rd, int linha, int fim, const std::string& texto) {
  // The last character falls on column fim: "1234.50" has 7 characters, so ending at 83 it starts
  // at 83 - 7 + 1 = 77. A text too long for the space starts at column 1 and runs past fim instead
  // of getting a column below 1.
  rd.Imp(linha, std::max(1, fim - static_cast<int>(Comprimento(texto)) + 1), texto);
}

}  // namespace

// Replaces line breaks one for one with spaces, so that a printed field cannot break the line it
// is placed on. The length stays the same, and a "\r\n" pair becomes two spaces.
std::string RemoveChar(const std::string& texto) {
  std::string r = texto;
  std::replace(r.begin(), r.end(), '\r', ' ');
  std::replace(r.begin(), r.end(), '\n', ' ');
  return r;
}

// The notes printed on a bill: its observation and insurance data in one flowing text.
std::string ObservacaoImpressaFrete(const db::DataSet& q) {
  std::string t = RemoveChar(Texto(q, "OBSERVACAO"));
  // Label and field pairs, in printing order. The leading space of each label separates it from
  // the text before it.
  const std::pair<const char*, const char*> partes[] = {{" RNTRC ", "NUMERO_RNTRC"},
                                                        {" SEGURADORA ", "SEGURADORA"},
                                                        {" APOLICE ", "NUMERO_APOLICE"},
                                                        {" AVERBACAO ", "AVERBACAO"}};
  // A blank field drops its label too, so a bill with only a policy number adds just " APOLICE "
  // and that number.
  for (const auto& [rotulo, campo] : partes)
    if (!Apara(Texto(q, campo)).empty()) t += rotulo + RemoveChar(Texto(q, campo));
  // The party responsible for the insurance is named only when there is an insurer.
  if (!Apara(Texto(q, "SEGURADORA")).empty()) {
    static const char* const kResponsavel[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "EMITENTE CTE",
                                               "TOMADOR DO SERVICO"};
    const db::Field& f = q.FieldByName("RESPONSAVEL_SEGURO");
    // The code indexes the list above: 0 or null gives REMETENTE, 4 gives EMITENTE CTE. A code
    // outside 0 to 5 prints the label with no name, and the range test keeps it from reading past
    // the array.
    const int r = f.IsNull() || f.AsString().empty() ? 0 : static_cast<int>(f.AsInteger());
    t += std::string(" RESPONSAVEL SEGURO ") + (r >= 0 && r <= 5 ? kResponsavel[r] : "");
  }
  return Apara(JuntaLinhas(t));
}

// Lays out one page per bookmark at fixed line and column positions matching the form. It moves
// the cursor of Q_Fretes and leaves it on the last bill, so the caller has to restore the list.
// The job must already be open, and closing or aborting it is left to B_PrintClick.
void TF_Fretes_CTRC::ImprimeFretes(print::ImpressoraMatricial& rd, const std::vector<db::Bookmark>& marcadas) {
  db::Query& q = Q_Fretes;
  const std::string cidadeEmpresa = Q_Empresa.Active() && !Q_Empresa.IsEmpty() ? Texto(Q_Empresa, "CIDADE") : std::string();
  bool primeira = true;
  for (const db::Bookmark& b : marcadas) {
    q.GotoBookmark(b);
    // The page break comes before each bill but the first, so the job neither starts nor ends with
    // an empty page.
    if (!primeira) rd.Novapagina();
    primeira = false;
    // The rural property of a party, when the bill names one.
    auto propriedade = [this, &q](const char* flag, const char* id) {
      // One query serves both parties and is reopened on each call. The sender's property must
      // therefore be printed before the recipient's is asked for, because the second call replaces
      // the row.
      Q_PropriedadeRural.Close();
      Q_PropriedadeRural.ParamByName("Propriedade").SetValue(q.FieldByName(id).Value());
      Q_PropriedadeRural.Open();
      // Both are needed: the flag on the bill set to 1 and a property row found. With the flag set
      // but no row, the party's own address is printed.
      return Numero(q, flag) == 1 && !Q_PropriedadeRural.IsEmpty();
    };
    rd.Imp(3, 77, Formata("000000", Numero(q, "NUMERO_CTRC")));
    rd.Imp(6, 79, Texto(q, "CODIGO_FRETE"));
    rd.Imp(7, 57, cidadeEmpresa);
    // The date is cut into the form's three boxes: "05/03/2024" gives "05" from position 0, "03"
    // from 3 and "2024" from 6. Changing the mask means changing these positions.
    const std::string emissao = db::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA_EMISSAO").AsDateTime());
    rd.Imp(7, 74, emissao.substr(0, 2));
    rd.Imp(7, 78, emissao.substr(3, 2));
    rd.Imp(7, 81, emissao.substr(6, 4));
    rd.Imp(9, 13, Texto(q, "NOME_REMETENTE"));
    if (propriedade("PROPRIEDADE_RURAL_REMETENTE", "ID_PROPRIEDADE_REMETENTE")) {
      rd.Imp(10, 13, Texto(Q_PropriedadeRural, "Propriedade"));
      rd.Imp(11, 13, Texto(Q_PropriedadeRural, "Cidade"));
      rd.Imp(11, 65, Texto(Q_PropriedadeRural, "UF"));
      rd.Imp(12, 13, Texto(Q_PropriedadeRural, "CPF"));
      rd.Imp(12, 61, Texto(Q_PropriedadeRural, "Inscricao"));
    } else {
      rd.Imp(10, 13, Texto(q, "END_REMETENTE"));
      rd.Imp(11, 13, Texto(q, "CID_REMETENTE"));
      rd.Imp(11, 65, Texto(q, "UF_REMETENTE"));
      rd.Imp(12, 13, Texto(q, "CPF_CNPJ_REMETENTE"));
      rd.Imp(12, 61, Texto(q, "RG_INSC_REMETENTE"));
    }
    rd.Imp(14, 13, Texto(q, "NOME_DESTINATARIO"));
    // Evaluated once, before the fields below, since Q_PropriedadeRural has to hold the
    // recipient's row while they are read.
    const bool rural = propriedade("PROPRIEDADE_RURAL_DESTINATARIO", "ID_PROPRIEDADE_DESTINATARIO");
    // Chooses each address field on its own: the text typed on the bill wins, then the rural
    // property, then the registered entity. A bill with only the city typed prints that city
    // beside the property's or entity's street.
    auto destino = [&](const char* digitado, const char* entidade, const char* prop) {
      if (!Texto(q, digitado).empty()) return Texto(q, digitado);
      return rural ? Texto(Q_PropriedadeRural, prop) : Texto(q, entidade);
    };
    rd.Imp(15, 13, destino("ENDERECO_DESTINATARIO", "END_DESTIN", "Propriedade"));
    rd.Imp(16, 13, destino("CIDADE_DESTINATARIO", "CID_DESTIN", "Cidade"));
    rd.Imp(16, 65, destino("UF_DESTINATARIO", "UF_DESTIN", "UF"));
    // The tax numbers have no typed version on the bill, so only the property or the entity can
    // supply them.
    rd.Imp(17, 13, rural ? Texto(Q_PropriedadeRural, "CPF") : Texto(q, "CPF_CNPJ_DESTINATARIO"));
    rd.Imp(17, 61, rural ? Texto(Q_PropriedadeRural, "Inscricao") : Texto(q, "RG_INSC_DESTINATARIO"));
    // The consignee's lines are cut to 48 characters and printed condensed, which lets them fit a
    // box that is narrower than the text at normal pitch.
    rd.ImpF(19, 8, Esquerda(Texto(q, "NOME_CONSIGNATARIO"), 48), {print::comp17});
    rd.ImpF(20, 8, Esquerda(Texto(q, "ENDERECO_CONSIGNATARIO"), 48), {print::comp17});
    rd.ImpF(21, 8, Esquerda(Texto(q, "CIDADE_CONSIGNATARIO") + " - " + Texto(q, "UF_CONSIGNATARIO"), 48),
            {print::comp17});
    // The X marks who pays: column 15 when QUEMPAGA is 0 or null, the sender in DadosTitulo's
    // reading of the same field, and column 26 otherwise.
    rd.Imp(22, Numero(q, "QUEMPAGA") == 0 ? 15 : 26, "X");
    std::string consignatario;
    // Each number brings its own label and is left out when blank; with both blank nothing is
    // printed on the line.
    if (!Texto(q, "CPF_CNPJ_CONSIGNATARIO").empty()) consignatario = "CNPJ:" + Texto(q, "CPF_CNPJ_CONSIGNATARIO");
    if (!Texto(q, "RG_INSC_CONSIGNATARIO").empty()) consignatario += " I.E.:" + Texto(q, "RG_INSC_CONSIGNATARIO");
    if (!consignatario.empty()) rd.ImpF(23, 18, consignatario, {print::comp17});
    rd.Imp(23, 77, Formata("000000", Numero(q, "NUMERO_CTRC")));
    // The cargo's nature keeps to its box: cut before the volumes at column 20, which would
    // otherwise print over its end ("CARNE BOVINA RE122IADA").
    rd.Imp(27, 5, Esquerda(Texto(q, "DESCRICAO_NATUREZA"), 14));
    rd.Imp(27, 20, Formata("0", Numero(q, "QTDE_VOLUMES")));
    rd.Imp(27, 29, Texto(q, "ESPECIE"));
    rd.Imp(27, 47, Formata("0.00", Numero(q, "PESO_FATURA")));
    rd.Imp(27, 57, Texto(q, "M3_LITROS"));
    rd.Imp(27, 62, Formata("000000", Numero(q, "NOTA_SAIDA_TRANSPORTADA")));
    // Right-aligned so that totals of different lengths end at the same column, 83.
    ImpDireita(rd, 27, 83, Formata("0.00", Numero(q, "TOTAL_FATURA")));
    rd.Imp(31, 5, Texto(q, "MARCA_VEICULO"));
    rd.Imp(31, 25, Texto(q, "PLACA"));
    ImpDireita(rd, 31, 55, Texto(q, "CIDADE_PLACA"));
    ImpDireita(rd, 31, 79, Texto(q, "UF_PLACA"));
    rd.ImpF(35, 5, Formata("0.00", Numero(q, "PESO_FRETE")), {print::comp17});
    rd.Imp(35, 16, Formata("0.00", Numero(q, "VALOR_SUBTOTAL")));
    const std::pair<int, const char*> adicionais[] = {
        {26, "VALOR_SEC_CAT"}, {29, "VALOR_DESPESAS"}, {32, "VALOR_PEDAGIO"}, {35, "VALOR_OUTROS"}};
    for (const auto& [coluna, campo] : adicionais) rd.ImpF(35, coluna, Formata("0.00", Numero(q, campo)), {print::comp17});
    rd.Imp(35, 44, Formata("0.00", Numero(q, "VALOR_TOTAL")));
    // Without a rate above zero the three tax boxes stay blank instead of showing zeros.
    if (Numero(q, "ALIQUOTA") > 0) {
      rd.Imp(35, 59, Formata("0.00", Numero(q, "BASE_CALCULO")));
      rd.Imp(35, 68, Formata("0.0", Numero(q, "ALIQUOTA")));
      rd.Imp(35, 79, Formata("0.00", Numero(q, "VALOR_ICMS")));
    }
    rd.Imp(38, 6, Texto(q, "CIDADE_COLETA"));
    rd.Imp(38, 46, Texto(q, "CIDADE_ENTREGA"));
    // The notes, at 8 lines per inch to fit their box: 54 characters on line 40, then six lines
    // of 56; past character 390 nothing.
    rd.MudaLPP(40, print::TamanhoLPP::Oito);
    const std::u32string notas = QString::fromStdString(ObservacaoImpressaFrete(q)).toStdU32String();
    // For notes of 100 characters, this line takes characters 0 to 53, the first turn of the loop
    // takes 54 to 99, and the other five turns print empty slices. The last turn starts at 54 + 56
    // * 5 = 334.
    rd.ImpF(40, 59, Fatia(notas, 0, 54), {print::comp20});
    for (int i = 0; i < 6; ++i) rd.ImpF(41 + i, 57, Fatia(notas, 54 + 56 * static_cast<size_t>(i), 56), {print::comp20});
    // The spacing goes back to six lines per inch before the page ends; otherwise the next bill's
    // fixed line numbers would fall at the wrong heights.
    rd.MudaLPP(47, print::TamanhoLPP::Seis);
  }
}

// Serves both buttons. For printing the order is: check the selection, settle the title data, lay
// out the pages, send the job, then generate invoices and mark the bills. Previewing skips the
// title data and the marking.
void TF_Fretes_CTRC::B_PrintClick(ui::Component* sender) {
  // The title data are members that outlive one click, so values typed for an earlier selection
  // are cleared before the dialog can be skipped or shown again.
  objeto_custo.clear();
  observacao.clear();
  observacao_receber.clear();
  objeto_custo_receber.clear();
  especie_cobranca_receber.clear();
  empenho_receber.clear();
  // Both due dates start as the server's current date and time, not the workstation's. The dialog
  // shows them without the time part.
  vencimento_pagar = DataHoraServidor();
  vencimento_receber = vencimento_pagar;
  // Kept as a member and decided by the button that was clicked; any sender other than B_Print
  // means preview.
  Imprimir = sender == B_Print;
  const std::vector<db::Bookmark> marcadas = DBGrid1->SelectedRows();
  if (marcadas.empty()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  if (Imprimir) {
    // The whole selection is checked before anything is generated or printed.
    const db::Bookmark atual = Q_Fretes.GetBookmark();
    for (const db::Bookmark& b : marcadas) {
      Q_Fretes.GotoBookmark(b);
      const db::Value id = Q_Fretes.FieldByName("ID_FRETE_CTRC").Value();
      // The status is looked up by the bill's id and not taken from the row loaded in the list,
      // which may be older than a cancellation made at another desk.
      if (BuscaCampo("TALVO_PEC.FRETE_CTRC", "SITUACAO", "ID_FRETE_CTRC", id).AsString() == "C") {
        ui::MessageDlg("O CTRC " + Texto(Q_Fretes, "NUMERO_CTRC") + " está cancelado!\rNenhum frete foi impresso.",
                       ui::mtError, ui::mbOK);
        ui::Abort();
      }
    }
    // DadosTitulo takes the bill under the cursor as its reference, so the cursor must be back
    // where the user left it before that call.
    Q_Fretes.GotoBookmark(atual);
    DadosTitulo();
  }
  // No export of this library takes a freight-bill list: a configured layout cannot be called.
  if (!Apara(LeConfiguracao("imprime_ctrc").AsString()).empty()) {
    ui::MessageDlg("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!",
                   ui::mtError, ui::mbOK);
    return;
  }
  print::ImpressoraMatricial& rd = RDprint1;
  // A preview opens with its print button inactive, so pages cannot leave from there without the
  // invoice and the marking that follow a real print.
  rd.OpcoesPreview.Preview = !Imprimir;
  rd.OpcoesPreview.BotaoImprimir = Imprimir ? print::EstadoBotao::Ativo : print::EstadoBotao::Inativo;
  // Reapplies the list's filter on every way out from here, including returns and exceptions,
  // because the layout and the generation move the list's cursor and the marking changes what it
  // shows.
  struct Refaz {
    TF_Fretes_CTRC* l;
    ~Refaz() {
      try {
        l->FiltrarTipo();
      } catch (...) {
      }
    }
  } refaz{this};
  rd.Abrir();
  // Declining the printer setup discards the open job before any page is laid out, and no bill is
  // touched.
  if (Imprimir && !rd.Setup()) {
    rd.Abortar();
    return;
  }
  // A layout that fails halfway must not leave a partial job behind: it is aborted and the error
  // goes on to the caller.
  try {
    ImprimeFretes(rd, marcadas);
  } catch (...) {
    rd.Abortar();
    throw;
  }
  // A preview ends here, with nothing generated or marked in the database.
  if (!Imprimir) {
    rd.Fechar();
    return;
  }
  // The job goes out first, with no transaction open (on the embedded file one held for the job's
  // length would stop every other desk): a job that failed or did not go out (its preview closed,
  // its output cancelled) marks no bill.
  try {
    rd.Fechar();
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string(e.what()) + "\rNenhum frete foi impresso.", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // Fechar returning without an error does not prove that the pages went out, so the job is asked
  // as well.
  if (!rd.Saiu()) {
    ui::MessageDlg("A impressão não foi concluída.\rNenhum frete foi impresso.", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The pages went out: every bill gets its invoice and is marked printed in one transaction; a
  // failure leaves every bill as it was and says the pages are out.
  EmUmaTransacao([&] { GeraNotaFrete(true, marcadas); },
                 "Os fretes foram impressos, mas nenhum foi marcado como impresso: imprima-os novamente.");
}

// Works out the three facts that decide which titles are made (relacionada_, terceiro_ and
// titulos_), checks that the marked bills can go together, and then asks for the title data if
// they are due. It leaves by Abort when the run must not go on, before any page is laid out.
void TF_Fretes_CTRC::DadosTitulo() {
  db::Query& q = Q_Fretes;
  const db::Value id = q.FieldByName("ID_FRETE_CTRC").Value();
  // Runs a count for the cursor's bill; the SQL passed in must have a single parameter named id.
  auto conta = [&id](const std::string& sql) {
    db::Query c(&Banco());
    c.SQL().SetText(sql);
    c.ParamByName("id").SetValue(id);
    c.Open();
    return c.Fields(0).AsInteger();
  };
  // The payer (the sender when QUEMPAGA is 0) compared with the companies by CPF/CNPJ digits.
  const std::string tomadorEmpresa =
      "SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC F, TALVO_VEN.ENTIDADE E, TALVO_FIS.EMPRESA EM"
      " WHERE F.ID_FRETE_CTRC = :id"
      "   AND E.ID_ENTIDADE = CASE WHEN NVL(F.QUEMPAGA, 0) = 0 THEN F.ID_ENTIDADE_REMETENTE"
      "                            ELSE F.ID_ENTIDADE_DESTINATARIO END"
      "   AND TALVO.SO_NUMERO(E.CPF_CNPJ) = TALVO.SO_NUMERO(EM.CGC)";
  // CPF/CNPJ numbers are compared by digits because they may be stored with different punctuation:
  // "12.345" and "12345" are equal here.
  const bool pagadorEmpresa = conta(tomadorEmpresa) > 0;
  // The same test for the supplier that the sales parameters of the bill's company set for freight
  // titles. Without that supplier the joins find no row and the answer is false.
  const bool fornecedorEmpresa =
      conta("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC F, TALVO_VEN.PARAMETROS P, TALVO_MAT.FORNECEDOR FO,"
            "       TALVO_VEN.ENTIDADE E, TALVO_FIS.EMPRESA EM"
            " WHERE F.ID_FRETE_CTRC = :id AND P.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
            "   AND FO.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE AND E.ID_ENTIDADE = FO.ID_ENTIDADE"
            "   AND TALVO.SO_NUMERO(E.CPF_CNPJ) = TALVO.SO_NUMERO(EM.CGC)") > 0;
  // Related means that payer and supplier both carry the number of a registered company. Since
  // terceiro_ needs a payer that is not one, the two flags cannot be true together.
  relacionada_ = pagadorEmpresa && fornecedorEmpresa;
  terceiro_ = !pagadorEmpresa && conta("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC F, TALVO_VEN.PARAMETROS P"
                                       " WHERE F.ID_FRETE_CTRC = :id AND P.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
                                       "   AND P.GERAR_RECEBER_FRETE_TERCEIRO = 1") > 0;
  // Only the exact text "1" turns titles on; a missing setting or another text leaves them off.
  const db::Value cfg = LeConfiguracao("gerar_titulo_frete_ctrc");
  titulos_ = !cfg.IsNull() && cfg.AsString() == "1";
  // Every marked bill must share the cursor bill's facts: they decide the titles of all.
  const db::Bookmark atual = q.GetBookmark();
  for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
    q.GotoBookmark(b);
    const db::Value outro = q.FieldByName("ID_FRETE_CTRC").Value();
    db::Query c(&Banco());
    c.SQL().SetText(tomadorEmpresa);
    c.ParamByName("id").SetValue(outro);
    c.Open();
    // What is compared is whether the payer is a company: two different outside customers pass
    // together, while one customer and one company stop the run.
    if ((c.Fields(0).AsInteger() > 0) != pagadorEmpresa) {
      // The differing bill's number is saved before the cursor goes back, because the message
      // reads the reference bill's number from the same query.
      const std::string numero = Texto(q, "NUMERO_CTRC");
      q.GotoBookmark(atual);
      ui::MessageDlg("O tomador do CTRC " + numero + " difere do tomador do CTRC " + Texto(q, "NUMERO_CTRC") +
                         ": os títulos não podem ser gerados juntos. Nenhum frete foi impresso.",
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
  }
  q.GotoBookmark(atual);
  // When no dialog is due, the data stay as B_PrintClick reset them, and the checks below are
  // skipped with it.
  if (!DialogoTituloDevido()) return;
  auto* dlg = ui::Form::Create<TF_Fretes_CTRC_Titulo>(this, this);
  // Frees the dialog on every way out, the aborts below included.
  struct Libera {
    TF_Fretes_CTRC_Titulo* d;
    ~Libera() { ui::Free(d); }
  } libera{dlg};
  if (dlg->ShowModal() != ui::mrOk) {
    ui::MessageDlg("Processo Cancelado!\rO frete não será impresso.", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  const db::Value inclui =
      BuscaCampo("TALVO_PEC.NATUREZA_CARGA", "INCLUI_TITULO_PAGAR", "ID_NATUREZA_CARGA", q.FieldByName("ID_NATUREZA_CARGA").Value());
  // The dialog accepts blanks, so its answers are checked here, after it has copied them. The
  // payable cost object is required only for a related bill whose cargo nature has
  // INCLUI_TITULO_PAGAR at 1.
  if (Apara(objeto_custo).empty() && relacionada_ && !inclui.IsNull() && inclui.AsFloat() == 1) {
    ui::MessageDlg("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\rO frete não será impresso.",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The receivable's charge type may be blank in one case only: a related bill with titles turned
  // off.
  if ((!relacionada_ || titulos_) && Apara(especie_cobranca_receber).empty()) {
    ui::MessageDlg("Dados para o Titulo a Receber não informados!\rO frete não será impresso.", ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

// Calls the database procedure for each bill with one shared set of title values and, when
// imprimir is true, marks the bill as printed. It opens no transaction itself: B_PrintClick wraps
// the call so that a failure on the third bill also undoes the first two.
void TF_Fretes_CTRC::GeraNotaFrete(bool imprimir, const std::vector<db::Bookmark>& marcadas) {
  LeParametros();
  if (!Q_Parametros.Active() || Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("FORNECEDOR_TITULO_FRETE").IsNull()) {
    GetApplication()->MessageBox(
        "Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC", "Atenção",
        ui::MB_ICONWARNING);
    ui::Abort();
  }
  // The ids are collected first, so the generation below does not depend on the list's cursor or
  // bookmarks.
  std::vector<db::Value> ids;
  for (const db::Bookmark& b : marcadas) {
    Q_Fretes.GotoBookmark(b);
    ids.push_back(Q_Fretes.FieldByName("ID_FRETE_CTRC").Value());
  }
  // The values of the titles, the same for every bill, read before any is generated: a code
  // that is no number stops the run with nothing generated.
  const db::TDateTime hoje = DataHoraServidor();
  // A blank code becomes null, which is different from 0; a text that is not a number is reported
  // under the field name given.
  auto numero = [](const std::string& texto, const char* campo) {
    const std::string t = Apara(texto);
    return t.empty() ? db::Value() : db::Value(NumeroCampo(t, campo));
  };
  // These defaults go to the procedure for a side that does not apply: code 0 and today as the due
  // date.
  db::Value objetoPagar(0), empenhoPagar(0), objetoReceber(0), especieReceber("0"), empenhoReceber("0");
  db::TDateTime vencePagar = hoje, venceReceber = hoje;
  std::string obsPagar, obsReceber;
  // The payable side. For a related bill with titles off, the cost object and account come from
  // the dialog but the due date stays today. A blank account is sent as 0, a blank cost object as
  // null.
  if ((titulos_ || relacionada_) && !terceiro_) {
    objetoPagar = numero(objeto_custo, "Objeto de Custo do Título a Pagar");
    empenhoPagar = numero(empenho_pagar, "Conta Contábil do Título a Pagar");
    if (empenhoPagar.IsNull()) empenhoPagar = db::Value(0);
    if (titulos_) vencePagar = vencimento_pagar;
    obsPagar = observacao;
  }
  // The receivable side, for a related bill with titles on or for a third party. In the
  // third-party case the payable values above keep their defaults.
  if ((relacionada_ && titulos_) || terceiro_) {
    objetoReceber = numero(objeto_custo_receber, "Objeto de Custo do Título a Receber");
    venceReceber = vencimento_receber;
    especieReceber = db::Value(especie_cobranca_receber);
    obsReceber = observacao_receber;
    empenhoReceber = db::Value(empenho_receber);
  }
  for (const db::Value& id : ids) {
    db::Query g(&Banco());
    g.SQL().SetLines({"BEGIN",
                      "  TALVO_PEC.PKG_FRETE_CTRC.GERA_NOTA(:id_frete_ctrc, :objeto_custo_pagar, :observacao,",
                      "    :vencimento_pagar, :objeto_custo_receber, :especie_cobranca_receber, :vencimento_receber,",
                      "    :observacao_receber, :empenho_receber, :empenho_pagar);",
                      "END;"});
    g.ParamByName("id_frete_ctrc").SetValue(id);
    g.ParamByName("objeto_custo_pagar").SetValue(objetoPagar);
    g.ParamByName("observacao").SetAsString(obsPagar);
    g.ParamByName("vencimento_pagar").SetAsDateTime(vencePagar);
    g.ParamByName("objeto_custo_receber").SetValue(objetoReceber);
    g.ParamByName("especie_cobranca_receber").SetValue(especieReceber);
    g.ParamByName("vencimento_receber").SetAsDateTime(venceReceber);
    g.ParamByName("observacao_receber").SetAsString(obsReceber);
    g.ParamByName("empenho_receber").SetValue(empenhoReceber);
    g.ParamByName("empenho_pagar").SetValue(empenhoPagar);
    g.ExecSQL();
    // Marking runs in the same loop as the generation, so status 'I' is written only after the
    // procedure has accepted that bill.
    if (imprimir) {
      db::Query u(&Banco());
      u.SQL().SetLines({" UPDATE /*PRG# 14960*/ talvo_pec.frete_ctrc ", "    SET situacao = 'I' ",
                        "  WHERE id_frete_ctrc = :id_frete_ctrc "});
      u.ParamByName("id_frete_ctrc").SetValue(id);
      u.ExecSQL();
    }
  }
}
