/*
 * Prints trade bills field by field on the form's matrix printer, with one separate job for each
 * title on a page of 36 lines by 80 columns. Both layouts open their statement, walk its rows,
 * start a job through AbreTitulo, place text at fixed line and column positions and close the job.
 * Bralmira takes titles listed under scratch key 2 and marks each one once its job has gone out;
 * Pastrilo starts from invoices under key 1 and changes no status. They share the form's printer
 * and its amount-in-words fields, which are overwritten for every title.
 */
#include "printing/U_ImpressaoDuplicataMatricial.h"

#include <QDate>
#include <QString>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Messages.h"

namespace {

using print::ImpressoraMatricial;

// A column the statement does not return is treated like a null one and prints as empty text.
std::string Campo(db::Query& q, const char* nome) {
  const db::Field* f = q.FindField(nome);
  return !f || f->IsNull() ? std::string() : f->AsString();
}
double Numero(db::Query& q, const char* nome) {
  const db::Field* f = q.FindField(nome);
  return !f || f->IsNull() ? 0 : f->AsFloat();
}
// Also true when the column does not exist, so callers can use FieldByName after it without a
// second check.
bool Nulo(db::Query& q, const char* nome) {
  const db::Field* f = q.FindField(nome);
  return !f || f->IsNull();
}
std::string Data(db::Query& q, const char* nome) {
  return Nulo(q, nome) ? std::string() : db::DateToStr(q.FieldByName(nome).AsDateTime());
}
// Padding goes on the left so that amounts end at the same column. At width 10 an eight-character
// amount gets two blanks, while a twelve-character one is kept whole and runs two columns further.
std::string Mascara(double v, int largura) {
  const QString s = QString::fromStdString(db::FormatFloat("###,###,##0.00", v));
  return s.rightJustified(largura, ' ').toStdString();
}
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
// Cuts by characters, not bytes, so an accented letter is not split in the middle.
std::string Primeiros(const std::string& s, int n) { return QString::fromStdString(s).left(n).toStdString(); }

// "10 DE MARÇO DE 2026".
std::string DataExtenso(db::TDateTime d) {
  // The date value counts days from 30 December 1899, and the cast drops the time of day: 2.75
  // becomes 1 January 1900.
  const QDate data = QDate(1899, 12, 30).addDays(static_cast<qint64>(d));
  return db::FormatDateTime("dd", d) + " DE " + Maiusculas(NomeMes(data.month())) + " DE " +
         db::FormatDateTime("yyyy", d);
}

// The due date, or payable on presentation when it is the issue date.
std::string Vencimento(db::Query& q, const char* emissao) {
  // Only whole days are compared, so 45000.0 and 45000.6 count as the same date. Two missing dates
  // are both 0 and also give the on-presentation text.
  const db::TDateTime v = Nulo(q, "DATA_VENCIMENTO") ? 0 : q.FieldByName("DATA_VENCIMENTO").AsDateTime();
  const db::TDateTime e = Nulo(q, emissao) ? 0 : q.FieldByName(emissao).AsDateTime();
  return static_cast<int64_t>(v) == static_cast<int64_t>(e) ? "C/Apresen." : db::DateToStr(v);
}

// The words, a blank and asterisks, in three slices of 43, without accents.
void Extenso(TF_Nota_Faturada& f, ImpressoraMatricial& rd, double valor, int linha, int coluna) {
  f.Extenso1.Valor = valor;
  // The 135 asterisks exceed the 129 characters of the three slices, so the lines are filled to
  // the end even for a short amount and leave no room to add words. With 50 characters of text,
  // the second line holds 7 of them, a blank and 35 asterisks, and the third only asterisks. Text
  // beyond 129 characters is cut.
  f.extenso = QString::fromStdString(f.Extenso1.Texto() + " " + std::string(135, '*')).trimmed().toStdString();
  const QString e = QString::fromStdString(f.extenso);
  f.texto1 = e.mid(0, 43).toStdString();
  f.texto2 = e.mid(43, 43).toStdString();
  f.texto3 = e.mid(86, 43).toStdString();
  // Accents are removed only in what is printed; the texts kept on the form retain them.
  rd.Imp(linha, coluna, Maiusculas(RemoveAcentosSimbolos(f.texto1)));
  rd.Imp(linha + 1, coluna, Maiusculas(RemoveAcentosSimbolos(f.texto2)));
  rd.Imp(linha + 2, coluna, Maiusculas(RemoveAcentosSimbolos(f.texto3)));
}

// Applied again before each job is opened, so the page size does not depend on what last used the
// form's shared printer.
void Geometria(ImpressoraMatricial& rd) {
  rd.TamanhoQteLinhas = 36;
  rd.TamanhoQteColunas = 80;
  rd.TamanhoQteLPP = print::TamanhoLPP::Seis;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
}

// Open titles only, with left joins so that one lacking an invoice, representative or bank still
// prints. Taking the lowest VENDA_PDV number keeps a title with several sales to one row; a plain
// join would print it once per sale. The null tests and concatenations rely on Oracle treating an
// empty string as null and skipping nulls when joining text. The due date is the original or the
// current one, according to the configuration.
const char* kSqlBralmira =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.VALOR, T.DESCONTO, T.DATA_DESCONTO,"
    " T.ABATIMENTO,"
    " CASE WHEN (SELECT MAX(CF.IMPRESSAO_VENCIMENTO_FAT) FROM TALVO.CONFIG_TALVO CF) = 'O'"
    "      THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO,"
    " EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, C.RAZAO_SOCIAL, C.CEP, C.CGC, C.TIPO_PESSOA, C.INSCRICAO_ESTADUAL,"
    " C.UF, C.ENDERECO || ' ' || C.NUMERO ENDERECO,"
    " TRIM(CASE WHEN TRIM(C.ENDERECO_COBRANCA) IS NULL THEN '' ELSE C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA END"
    "  || CASE WHEN TRIM(C.CEP_COBRANCA) IS NULL THEN '' ELSE ' - CEP.' || C.CEP_COBRANCA END"
    "  || CASE WHEN TRIM(C.CIDADE_COBRANCA) IS NULL THEN '' ELSE ' - ' || C.CIDADE_COBRANCA END"
    "  || CASE WHEN TRIM(C.UF_COBRANCA) IS NULL THEN '' ELSE '-' || C.UF_COBRANCA END) PRACA_PAGAMENTO,"
    " NVL(C.BAIRRO_COBRANCA, NVL(C.BAIRRO, ' - ')) BAIRRO_COBRANCA, C.CIDADE DESCRICAO,"
    " CASE WHEN R.CODIGO_REPRESENTANTE IS NULL THEN '' ELSE R.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL END REPRESENTANTE,"
    " CASE WHEN B.CODIGO_BANCO IS NULL THEN '' ELSE B.CODIGO_BANCO || ' - ' || B.NOME END BANCO,"
    " TO_CHAR(N.DATA_SAIDA, 'DD') NOTA_DIA_SAIDA,"
    // A rebate instruction on a title of an order sold under a commercial agreement.
    " CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_TITULO IT"
    "                     JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
    "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND IC.CAMPO_MODIFICACAO = 'A')"
    "       AND EXISTS (SELECT 1 FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
    "                     JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO"
    "                    WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    "                      AND IP.DESCONTO_CONTRATUAL > 0)"
    "      THEN 'REF. ACORDO COMERCIAL' ELSE '' END ACORDO_COMERCIAL,"
    // The rural property the title's point-of-sale sale went to.
    " PR.INSCRICAO_PRODUTOR PROPRIEDADE_INSCRICAO, PR.ENDERECO PROPRIEDADE_ENDERECO, PR.CIDADE PROPRIEDADE_CIDADE,"
    " PR.CEP PROPRIEDADE_CEP, PR.UF PROPRIEDADE_UF"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
    "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
    "  LEFT JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
    "  LEFT JOIN TALVO_FIN.VENDA_PDV V ON V.ID_VENDA_PDV = (SELECT MIN(V1.ID_VENDA_PDV) FROM TALVO_FIN.VENDA_PDV V1"
    "                                                       WHERE V1.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
    "  LEFT JOIN TALVO_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = V.ID_PROPRIEDADE_RURAL"
    " WHERE T.DATA_BAIXA IS NULL"
    "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2)"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

// The titles of the invoices under key 1; an amount without index rate (none, or 0 for the
// day) keeps factor 1.
const char* kSqlPastrilo =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR VALOR_DUPLICATA,"
    " T.MORA_DIARIA, ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO, T.DATA_DESCONTO,"
    " CASE WHEN T.CODIGO_INDICE IS NULL THEN 1 ELSE NVL(NULLIF(TALVO_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO), 0), 1) END"
    "   FATOR_INDICE,"
    " N.NOTA_SAIDA, N.VALOR_TOTAL VALOR_NOTA_SAIDA, CL.RAZAO_SOCIAL, CL.CGC, CL.TIPO_PESSOA, CL.INSCRICAO_ESTADUAL,"
    " CASE WHEN TRIM(CL.ENDERECO_COBRANCA) IS NULL THEN CL.ENDERECO || ' ' || CL.NUMERO"
    "      ELSE CL.ENDERECO_COBRANCA || ' ' || CL.NUMERO_COBRANCA END ENDERECO_COBRANCA,"
    " NVL(CL.CIDADE_COBRANCA, '') PRACA_PAGAMENTO, NVL(CL.UF_COBRANCA, '') UF_COBRANCA,"
    " NVL(CL.CEP_COBRANCA, '') CEP_COBRANCA"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    " WHERE EC.TIPO = 'CA'"
    "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)"
    " ORDER BY N.NOTA_SAIDA, T.NUMERO_TITULO";

// A merchant load list's invoices under key 1 that left no title: each one
// duplicate of its total, due after its payment condition's days.
const char* kSqlPastriloSemTitulo =
    "SELECT NULL SEQUENCIAL_TITULO_RECEBER, TO_CHAR(N.NOTA_SAIDA) NUMERO_TITULO, N.DATA_EMISSAO,"
    " N.DATA_EMISSAO + (SELECT NVL(SUM(PC.QUANTIDADE_DIAS), 0) FROM TALVO_VEN.PARCELA_CONDICAO PC"
    "                    WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO) DATA_VENCIMENTO,"
    " N.VALOR_TOTAL VALOR_DUPLICATA, 0 MORA_DIARIA, 0 VALOR_DESCONTO, NULL DATA_DESCONTO, 1 FATOR_INDICE,"
    " N.NOTA_SAIDA, N.VALOR_TOTAL VALOR_NOTA_SAIDA, CL.RAZAO_SOCIAL, CL.CGC, CL.TIPO_PESSOA, CL.INSCRICAO_ESTADUAL,"
    " CASE WHEN TRIM(CL.ENDERECO_COBRANCA) IS NULL THEN CL.ENDERECO || ' ' || CL.NUMERO"
    "      ELSE CL.ENDERECO_COBRANCA || ' ' || CL.NUMERO_COBRANCA END ENDERECO_COBRANCA,"
    " NVL(CL.CIDADE_COBRANCA, '') PRACA_PAGAMENTO, NVL(CL.UF_COBRANCA, '') UF_COBRANCA,"
    " NVL(CL.CEP_COBRANCA, '') CEP_COBRANCA"
    "  FROM TALVO_MAT.NOTA_SAIDA N"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"
    " ORDER BY N.NOTA_SAIDA";

// Opens the title's job only after its set-up was confirmed; false: nothing for this title.
bool AbreTitulo(ImpressoraMatricial& rd) {
  Geometria(rd);
  rd.Abrir();
  if (rd.Setup()) return true;
  // The job is already open when the set-up is refused, so it has to be dropped here. The caller
  // then moves on to the next title, and the refused one is neither drawn nor marked.
  rd.Abortar();
  return false;
}

// Changes the status only from 'G' to 'I', so a reprint leaves other states alone. Inside a
// transaction opened elsewhere it neither commits nor rolls back; otherwise each title is
// committed by itself, and titles printed earlier stay marked if a later one fails.
void MarcaImpresso(double titulo) {
  db::Database& base = DataModule_Library->Database1;
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    base.Session().ExecuteWith(
        "UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :t AND SITUACAO_DUPLICATA = 'G'",
        {{"t", titulo}});
    if (propria) base.Commit();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
}

void Bralmira(TF_Nota_Faturada& f) {
  // Asked once per form: the flag is set even for a blank answer, so later prints reuse the stored
  // text without asking. The answer 5,00% becomes "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO
  // MES"; a blank one leaves the line empty.
  if (!f.VerificouCondEspeciais) {
    const std::string resposta = QString::fromStdString(ui::InputBox("Condições Especiais", "", "5,00%"))
                                     .trimmed()
                                     .toStdString();
    f.CondEspeciais = resposta.empty() ? "" : "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + resposta + " AO MES";
    f.VerificouCondEspeciais = true;
  }
  db::Query& q = f.Q_Impressao_Duplicata;
  q.Close();
  q.SQL().SetText(kSqlBralmira);
  q.Open();
  f.Q_Titulo_Observacao.Close();
  // The text is set once, outside the loop, and the query is reopened for each title with a new
  // parameter. The ORDER BY keeps the remarks in the order of their identifiers.
  f.Q_Titulo_Observacao.SQL().SetText(
      "SELECT DIA OBSERVACAO1, N_NOTA OBSERVACAO2, SERIE OBSERVACAO3, VALOR OBSERVACAO4"
      "  FROM TALVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
      " ORDER BY ID_TITULO_RECEBER_OBSERVACAO");
  ImpressoraMatricial& rd = f.RDPrintDup;
  const print::Fontes c17{print::comp17}, c12{print::comp12};
  for (q.First(); !q.Eof(); q.Next()) {
    if (!AbreTitulo(rd)) continue;
    const db::TDateTime emissao = q.FieldByName("DATA_EMISSAO").AsDateTime();
    const QDate data = QDate(1899, 12, 30).addDays(static_cast<qint64>(emissao));
    rd.Imp(7, 56, DataExtenso(emissao));
    rd.Imp(9, 7, Maiusculas(NomeMes(data.month())));
    rd.Imp(9, 22, db::FormatDateTime("yyyy", emissao));
    rd.ImpF(11, 29, Campo(q, "NUMERO_TITULO"), c17);
    rd.Imp(11, 38, "R$");
    rd.Imp(11, 41, Mascara(Numero(q, "VALOR"), 10));
    rd.ImpF(11, 53, Campo(q, "NUMERO_TITULO"), c17);
    rd.ImpF(11, 62, Vencimento(q, "DATA_EMISSAO"), c12);
    if (Numero(q, "ABATIMENTO") > 0) {
      rd.ImpF(13, 36, "R$ " + db::FormatFloat("###,###,##0.00", Numero(q, "ABATIMENTO")) + " " + Campo(q, "ACORDO_COMERCIAL"),
              c17);
    } else if (Numero(q, "DESCONTO") > 0) {
      rd.Imp(13, 38, db::FormatFloat("###,###,##0.00", Numero(q, "DESCONTO")));
      rd.Imp(13, 60, Data(q, "DATA_DESCONTO"));
    }
    rd.ImpF(14, 38, f.CondEspeciais, c17);
    rd.Imp(15, 39, Campo(q, "RAZAO_SOCIAL"));
    // What the rural property holds stands for the client's.
    auto propriedade = [&q](const char* daPropriedade, const char* doCliente) {
      // A value made only of blanks counts as missing. Each field is decided separately, so a
      // property without a postal code still prints its own address, with the client's code beside
      // it.
      const std::string v = QString::fromStdString(Campo(q, daPropriedade)).trimmed().toStdString();
      return v.empty() ? Campo(q, doCliente) : Campo(q, daPropriedade);
    };
    rd.Imp(16, 39, propriedade("PROPRIEDADE_ENDERECO", "ENDERECO"));
    rd.Imp(17, 39, propriedade("PROPRIEDADE_CIDADE", "DESCRICAO"));
    rd.ImpF(17, 66, propriedade("PROPRIEDADE_CEP", "CEP"), c17);
    rd.ImpF(17, 77, propriedade("PROPRIEDADE_UF", "UF") + " ", c17);
    rd.ImpF(18, 39, Primeiros(Campo(q, "PRACA_PAGAMENTO"), 70), c17);
    rd.ImpF(19, 39, Primeiros(Campo(q, "BAIRRO_COBRANCA"), 50), c17);
    rd.ImpF(20, 39, MascaraDocumentoDuplicata(Campo(q, "TIPO_PESSOA"), Campo(q, "CGC")), c17);
    rd.ImpF(20, 66, propriedade("PROPRIEDADE_INSCRICAO", "INSCRICAO_ESTADUAL"), c17);
    Extenso(f, rd, Numero(q, "VALOR"), 22, 38);
    const std::string dia = QString::fromStdString(Campo(q, "NOTA_DIA_SAIDA")).trimmed().toStdString();
    if (!dia.empty()) rd.Imp(31, 29, dia);
    rd.Imp(32, 29, Campo(q, "DESCRICAO_ESPECIE_COBRANCA"));
    // The limit covers label and name together: 16 characters of label leave 36 for the
    // representative. Starting at column 29, 52 characters end exactly at column 80, the page
    // width.
    rd.Imp(33, 29, Primeiros("REPRESENTANTE.: " + Campo(q, "REPRESENTANTE"), 52));
    db::Query& o = f.Q_Titulo_Observacao;
    // Closed before the parameter changes, so that Open runs the statement again for this title
    // instead of keeping the previous title's remarks.
    o.Close();
    o.ParamByName("sequencial_titulo_receber").SetAsFloat(Numero(q, "SEQUENCIAL_TITULO_RECEBER"));
    o.Open();
    int linha = 13;
    for (o.First(); !o.Eof(); o.Next(), ++linha) {
      rd.Imp(linha, 2, Campo(o, "OBSERVACAO1"));
      rd.Imp(linha, 5, Campo(o, "OBSERVACAO2"));
      rd.Imp(linha, 13, Campo(o, "OBSERVACAO3"));
      rd.Imp(linha, 17, QString::fromStdString(db::FormatFloat("0.00", Numero(o, "OBSERVACAO4")))
                            .rightJustified(10, ' ')
                            .toStdString());
    }
    rd.Fechar();
    // Whether the job went out is asked after Fechar and for this title alone, so a cancelled
    // title keeps its status while the others are marked.
    if (rd.Saiu()) MarcaImpresso(Numero(q, "SEQUENCIAL_TITULO_RECEBER"));
  }
}

void Pastrilo(TF_Nota_Faturada& f) {
  db::Query& q = f.Q_Impressao_Duplicata_Pastrilo;
  q.Close();
  q.SQL().SetText(kSqlPastrilo);
  q.Open();
  // No title: a load list of merchant orders bills some invoices without
  // them, and those print their total as one duplicate.
  if (q.IsEmpty() && f.Q_Nota_Fiscal.Active() && !f.Q_Nota_Fiscal.IsEmpty()) {
    db::Query& m = f.Q_VerificaMarchant;
    m.Close();
    // The load list is read from the current row of Q_Nota_Fiscal, and its answer applies to the
    // whole selection under key 1.
    m.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(f.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    m.Open();
    const bool marchant = !m.IsEmpty() && m.Fields(0).AsInteger() > 0;
    m.Close();
    if (marchant) {
      q.Close();
      // This statement returns the same column names as the first, so the loop below serves both.
      // Its constants stand in for what a title would supply: factor 1, no discount and no daily
      // interest.
      q.SQL().SetText(kSqlPastriloSemTitulo);
      q.Open();
    }
  }
  ImpressoraMatricial& rd = f.RDPrintDup;
  const print::Fontes c17{print::comp17}, c12{print::comp12};
  for (q.First(); !q.Eof(); q.Next()) {
    if (!AbreTitulo(rd)) continue;
    const double valor = Numero(q, "VALOR_DUPLICATA") * Numero(q, "FATOR_INDICE");
    const db::TDateTime emissao = q.FieldByName("DATA_EMISSAO").AsDateTime();
    rd.Imp(7, 39, DataExtenso(emissao));
    rd.Imp(12, 3, "R$");
    rd.Imp(12, 5, Mascara(Numero(q, "VALOR_NOTA_SAIDA"), 10));
    rd.Imp(12, 16, Campo(q, "NOTA_SAIDA"));
    rd.Imp(12, 28, "R$");
    rd.Imp(12, 30, Mascara(valor, 10));
    rd.Imp(12, 41, Campo(q, "NUMERO_TITULO"));
    rd.ImpF(12, 53, Vencimento(q, "DATA_EMISSAO"), c12);
    rd.Imp(14, 28, db::FormatFloat("###,###,##0.00", Numero(q, "VALOR_DESCONTO")));
    rd.ImpF(14, 43, "_", c12);
    // An underscore fills the discount date's place when there is none, so the field is not left
    // blank.
    if (Nulo(q, "DATA_DESCONTO"))
      rd.ImpF(14, 50, "_", c12);
    else
      rd.Imp(14, 50, Data(q, "DATA_DESCONTO"));
    rd.Imp(18, 27, Campo(q, "RAZAO_SOCIAL"));
    rd.Imp(19, 27, Campo(q, "ENDERECO_COBRANCA"));
    rd.Imp(20, 27, Campo(q, "PRACA_PAGAMENTO"));
    rd.ImpF(20, 63, Campo(q, "UF_COBRANCA") + " ", c17);
    rd.Imp(21, 27, Campo(q, "PRACA_PAGAMENTO"));
    rd.ImpF(21, 63, Campo(q, "CEP_COBRANCA"), c17);
    rd.ImpF(22, 27, MascaraDocumentoDuplicata(Campo(q, "TIPO_PESSOA"), Campo(q, "CGC")), c17);
    rd.ImpF(22, 59, Campo(q, "INSCRICAO_ESTADUAL"), c17);
    Extenso(f, rd, valor, 24, 28);
    rd.Imp(30, 27, Mascara(Numero(q, "MORA_DIARIA"), 5));
    // Day, month and year are placed separately, so each can be moved without shifting the others.
    rd.Imp(32, 23, db::FormatDateTime("dd", emissao));
    rd.Imp(32, 29, db::FormatDateTime("mm", emissao));
    rd.Imp(32, 35, db::FormatDateTime("yyyy", emissao));
    // The job ends here with no status update; rows from the fallback statement carry a null title
    // number and would have nothing to mark.
    rd.Fechar();
  }
}

// Two dereferences, because the layout receives the address of the form pointer and not the form.
TF_Nota_Faturada& Form(void* p) { return **static_cast<TF_Nota_Faturada**>(p); }

}  // namespace

// Formats by person type: "J" gives 14 digits, anything else 11. For example, "J" with
// 1234567000189 has 13 digits, is filled to 01234567000189 and prints as 01.234.567/0001-89.
std::string MascaraDocumentoDuplicata(const std::string& tipoPessoa, const std::string& documento) {
  std::string digitos;
  for (char c : documento)
    if (c >= '0' && c <= '9') digitos += c;
  // Text without digits, including empty text, is returned unchanged; otherwise the zero fill
  // below would turn it into a document number of zeros.
  if (digitos.empty()) return documento;
  const bool juridica = tipoPessoa == "J";
  const size_t tamanho = juridica ? 14 : 11;
  // Surplus digits are dropped from the left, so the check digits at the end survive. After this
  // the length is at most tamanho, which keeps the subtraction in the fill from going below zero.
  if (digitos.size() > tamanho) digitos = digitos.substr(digitos.size() - tamanho);
  digitos.insert(0, tamanho - digitos.size(), '0');
  if (juridica)
    return digitos.substr(0, 2) + "." + digitos.substr(2, 3) + "." + digitos.substr(5, 3) + "/" + digitos.substr(8, 4) +
           "-" + digitos.substr(12, 2);
  return digitos.substr(0, 3) + "." + digitos.substr(3, 3) + "." + digitos.substr(6, 3) + "-" + digitos.substr(9, 2);
}

void RegistraLayoutsDuplicataMatricial() {
  // The layouts are reached through these registered names, which lets the functions themselves
  // stay private to the unnamed namespace.
  RegistraLayoutImpressao("ImprimeDuplicataBralmira", TipoImpressao::Duplicata,
                          LayoutImpressao([](void* p) { Bralmira(Form(p)); }));
  RegistraLayoutImpressao("ImprimeDuplicataPastrilo", TipoImpressao::Duplicata,
                          LayoutImpressao([](void* p) { Pastrilo(Form(p)); }));
}
