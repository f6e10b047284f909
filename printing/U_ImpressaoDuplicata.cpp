/*
 * Turns the rows of the form's duplicate query into fixed 36-line text blocks, joins them into one
 * byte string and writes that string to disk. A preview drawn from the same blocks is then shown,
 * and its send action passes the prepared bytes, not the drawing, to the printer. Titles are
 * marked only after the preview reports that something went out, so the order is query, file,
 * preview, update. Positions come from the Modelo constants, while the query, the amount in words
 * and the printer choice live on the form that the registered layouts receive.
 */
#include "printing/U_ImpressaoDuplicata.h"

#include <QDir>
#include <QString>
#include <algorithm>
#include <fstream>
#include <functional>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/EnvioBruto.h"
#include "platform/sys/Settings.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/print/EscP.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/Pagina.h"

namespace {

// A negative count gives an empty string; cast to size_t without the test, -1 would ask for an
// enormous length.
std::string Brancos(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }

// A column the open statement does not return reads like a null one, as empty text, so one block
// builder can serve several statements.
std::string Campo(db::Query& q, const char* nome) {
  const db::Field* f = q.FindField(nome);
  return !f || f->IsNull() ? std::string() : f->AsString();
}
std::string Data(db::Query& q, const char* nome) {
  const db::Field* f = q.FindField(nome);
  return !f || f->IsNull() ? std::string() : db::DateToStr(f->AsDateTime());
}
// A missing or null number reads as 0. ImprimeArquivo relies on this to recognise rows that have
// no title to mark.
double Numero(db::Query& q, const char* nome) {
  const db::Field* f = q.FindField(nome);
  return !f || f->IsNull() ? 0 : f->AsFloat();
}

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Padded with blanks or cut to n characters.
std::string Ajusta(const std::string& s, int n) {
  // The width counts QString characters, not UTF-8 bytes, so an accented letter takes one column.
  // The last argument makes longer text be cut, which keeps the fields after it in place.
  return QString::fromStdString(s).leftJustified(n, ' ', true).toStdString();
}
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string Endereco(db::Query& q) {
  const std::string numero = Campo(q, "NUMERO");
  return numero.empty() ? Campo(q, "ENDERECO") : Campo(q, "ENDERECO") + " " + numero;
}

// The amount in words of the row on the form, and its three slices of 90.
void Extenso(TF_Nota_Faturada& f, double valor) {
  // Valor has to be set before Texto is read. Slices past the end come out empty: 120 characters
  // give 90, 30 and 0. Anything after character 270 is not printed.
  f.Extenso1.Valor = valor;
  f.extenso = f.Extenso1.Texto();
  const QString e = QString::fromStdString(f.extenso);
  f.texto1 = e.mid(0, 90).toStdString();
  f.texto2 = e.mid(90, 90).toStdString();
  f.texto3 = e.mid(180, 90).toStdString();
}

// What differs between the three blocks.
struct Modelo {
  // The margin also applies to the three amount-in-words lines. The linha members count form lines
  // from 1, and the brancos members are numbers of blanks, not columns.
  int margem;             // of the client lines
  int linhaData, brancosData;
  int linhaValor, brancosNota, brancosVencimento;
  int linhaNome;          // then address, city/state/postal code, city - state, documents
  int linhaExtenso;
  // Selects the padded client arrangement and takes precedence over the linhaNome test in Bloco.
  bool gualtero;
};

// Builds the block from the current row without moving the query. Extenso runs first because
// texto1 to texto3 are read at the end. Lines not assigned stay empty but still count, so a block
// has 36 lines whatever the row holds.
std::vector<std::string> Bloco(TF_Nota_Faturada& f, const Modelo& m) {
  db::Query& q = f.Q_Impressao_Duplicata;
  Extenso(f, Numero(q, "VALOR"));
  std::vector<std::string> l(36);
  const std::string margem = Brancos(m.margem);
  l[m.linhaData - 1] = Brancos(m.brancosData) + Data(q, "DATA_EMISSAO");
  // Fields are separated by blanks, not placed at columns. With 38 leading blanks and a six-digit
  // invoice number the amount starts at column 62; if it has eight characters, the title number
  // starts at column 87.
  l[m.linhaValor - 1] = Brancos(m.brancosNota) + db::FormatFloat("000000", Numero(q, "NOTA_SAIDA")) + Brancos(17) +
                        db::FormatFloat("###,###,##0.00", Numero(q, "VALOR")) + Brancos(17) +
                        Campo(q, "NUMERO_TITULO") + Brancos(m.brancosVencimento) + Data(q, "DATA_VENCIMENTO");
  const std::string cidade = Campo(q, "CIDADE"), uf = Campo(q, "UF"), cep = Campo(q, "CEP");
  // linhaNome also chooses the arrangement below: 17 gives six client lines, on 17 to 22, ahead of
  // the words on 25. Moving a model's name line to or from 17 therefore changes what is printed,
  // not just where.
  const int n = m.linhaNome - 1;
  l[n] = margem + Campo(q, "RAZAO_SOCIAL");
  if (m.gualtero) {
    l[n + 1] = margem + Ajusta(Apara(Endereco(q)), 66) + Brancos(10) + Campo(q, "BAIRRO");
    l[n + 2] = margem + Ajusta(Apara(cidade), 62) + Brancos(3) + uf + Brancos(8) + cep;
    l[n + 3] = margem + cidade + " - " + uf;
    l[n + 4] = margem + Campo(q, "CGC") + Brancos(44) + Campo(q, "INSCRICAO_ESTADUAL");
  } else if (m.linhaNome == 17) {  // Dranvik
    l[n + 1] = margem + Endereco(q);
    l[n + 2] = margem + Apara(cidade) + Brancos(54) + uf;
    l[n + 3] = margem + cidade + " - " + uf + Brancos(43) + cep;
    l[n + 4] = margem + Endereco(q);
    l[n + 5] = margem + Campo(q, "CGC") + Brancos(43) + Campo(q, "INSCRICAO_ESTADUAL");
  } else {  // Ostreva
    l[n + 1] = margem + Endereco(q);
    l[n + 2] = margem + Apara(cidade) + Brancos(11) + uf + Brancos(8) + cep;
    l[n + 3] = margem + cidade + " - " + uf;
    l[n + 4] = margem + Campo(q, "CGC") + Brancos(43) + Campo(q, "INSCRICAO_ESTADUAL");
  }
  l[m.linhaExtenso - 1] = margem + Maiusculas(f.texto1);
  l[m.linhaExtenso] = margem + Maiusculas(f.texto2);
  l[m.linhaExtenso + 1] = margem + Maiusculas(f.texto3);
  return l;
}

const Modelo kDranvik{47, 6, 90, 10, 38, 9, 17, 25, false};
const Modelo kOstreva{47, 8, 90, 11, 38, 9, 16, 22, false};
const Modelo kGualtero{39, 7, 98, 11, 35, 13, 16, 22, true};

// The statement of the form for the invoices under key 1; when it finds
// nothing on a merchant load list, the invoices without titles instead.
void AbreDuplicatas(TF_Nota_Faturada& f) {
  db::Query& q = f.Q_Impressao_Duplicata;
  // The form is captured by reference, so the second call opens whatever statement was put in
  // sql_impressao_duplicata in between.
  auto abre = [&] {
    q.Close();
    q.SQL().SetText(f.sql_impressao_duplicata);
    // These pieces are appended as text, so the form's statement must end inside a WHERE clause,
    // call the invoice table N and return at least two columns for the ordering.
    q.SQL().Add("and N.sequencial_nota_saida in ( SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) ");
    q.SQL().Add("order by N.nota_saida, 2");
    q.Open();
  };
  abre();
  // The fallback needs a current invoice to take the load list number from; without one, the empty
  // result stands.
  if (!q.IsEmpty() || !f.Q_Nota_Fiscal.Active() || f.Q_Nota_Fiscal.IsEmpty()) return;
  f.Q_VerificaMarchant.Close();
  f.Q_VerificaMarchant.ParamByName("SEQUENCIAL_ROMANEIO")
      .SetValue(f.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").Value());
  f.Q_VerificaMarchant.Open();
  if (f.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0) {
    f.sql_impressao_duplicata = f.Q_DuplicataSemTitulo.SQL().Text();
    abre();
  }
}

// Gualtero's own statement: the invoices' titles, and one row per instalment
// of the payment condition for an invoice whose order has no title.
std::string SqlGualtero() {
  // The halves of the UNION are matched by position and take their column names from the first, so
  // a column added to one must be added to the other at the same place. Conditions of 30 and 60
  // days give two rows, due 30 and 60 days after issue. Their title number is 0.
  return "SELECT * FROM ("
         " SELECT N.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,"
         "  CASE WHEN (SELECT MAX(CF.IMPRESSAO_VENCIMENTO_FAT) FROM TALVO.CONFIG_TALVO CF) = 'O'"
         "       THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO,"
         "  T.VALOR, N.NOTA_SAIDA, CL.RAZAO_SOCIAL, CL.CGC, CL.INSCRICAO_ESTADUAL, CL.ENDERECO, CL.NUMERO, CL.BAIRRO,"
         "  CL.CIDADE, CL.UF, CL.CEP, 'titulo' TIPO"
         "  FROM TALVO_FIN.TITULO_RECEBER T"
         "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "  JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
         " WHERE EC.TIPO = 'CA'"
         " UNION ALL"
         " SELECT N.SEQUENCIAL_NOTA_SAIDA, 0, TO_CHAR(N.NOTA_SAIDA), N.DATA_EMISSAO, N.DATA_EMISSAO + PC.QUANTIDADE_DIAS,"
         "  N.VALOR_TOTAL, N.NOTA_SAIDA, CL.RAZAO_SOCIAL, CL.CGC, CL.INSCRICAO_ESTADUAL, CL.ENDERECO, CL.NUMERO,"
         "  CL.BAIRRO, CL.CIDADE, CL.UF, CL.CEP, 'nota_fiscal'"
         "  FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "  JOIN TALVO_VEN.PARCELA_CONDICAO PC ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO"
         " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
         "                    WHERE R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)"
         ") X WHERE X.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)"
         " ORDER BY X.NOTA_SAIDA, X.NUMERO_TITULO";
}

// Writes the file, sends it, then marks what went out.
void ImprimeArquivo(TF_Nota_Faturada& f, const Modelo& m, bool gualtero, bool marca) {
  db::Query& q = f.Q_Impressao_Duplicata;
  if (gualtero) {
    q.Close();
    q.SQL().SetText(SqlGualtero());
    q.Open();
  } else {
    AbreDuplicatas(f);
  }
  // All blocks are collected before anything is written or shown, so the later steps no longer
  // depend on the query's position.
  std::vector<std::vector<std::string>> blocos;
  std::vector<double> titulos;
  for (q.First(); !q.Eof(); q.Next()) {
    blocos.push_back(Bloco(f, m));
    const double titulo = Numero(q, "SEQUENCIAL_TITULO_RECEBER");
    if (titulo > 0) titulos.push_back(titulo);
  }
  const std::string bytes = ArquivoDuplicatas(blocos);
  const std::string caminho = sys::PrivateFolder() + "/Dup.txt";
  if (f.F.is_open()) f.F.close();
  try {
    sys::WriteFileSafely(caminho, bytes);
  } catch (const sys::PrivateFileError&) {
    // Leaving here with a printing error comes before the preview and the update, so nothing is
    // sent or marked.
    throw print::ErroImpressao("Não foi possível gravar o arquivo de impressão " + caminho);
  }

  // The deployment's printer of duplicates when it names one, else the form's.
  const print::ImpressoraMatricial& rd = f.RDPrintDup;
  const std::string configurada = sys::DeploymentSetting("portaDuplicata");
  // The deployment setting wins, then the form's print queue, then its port.
  const print::DestinoBruto destino = !configurada.empty() ? print::DestinoDeTexto(configurada)
                                      : rd.UsaGerenciadorImpr ? print::DestinoBruto{"", rd.Impressora}
                                                              : print::DestinoBruto{rd.PortaComunicacao, ""};
  // The duplicates on screen first, as they come out on the form; the print button sends the file.
  print::ImpressoraMatricial tela;
  tela.Titulo = "Duplicatas";
  // The starting values keep the preview page at one line by 80 columns even with no blocks.
  // Widths are measured in decoded characters, because UTF-8 bytes would count accented letters
  // twice.
  size_t linhas = 1, colunas = 80;
  for (const auto& b : blocos) {
    linhas = std::max(linhas, b.size());
    for (const std::string& l : b) colunas = std::max(colunas, print::ParaU32(l).size());
  }
  tela.TamanhoQteLinhas = static_cast<int>(linhas);
  tela.TamanhoQteColunas = static_cast<int>(colunas);
  tela.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;  // the file prints condensed
  tela.OpcoesPreview.Preview = true;
  // The drawn job is ignored and the prepared bytes go out. The lambda refers to local variables
  // of this function, so it must not outlive the call.
  tela.Envio = [&](const print::Trabalho&) {
    try {
      print::EnviaBruto(bytes, destino);
    } catch (const print::ErroImpressao& e) {
      // A failure on a named port is passed on as it is; without a port, the message also explains
      // where a printer can be configured.
      if (!destino.porta.empty()) throw;
      throw print::ErroImpressao(std::string(e.what()) +
                                 " Para as duplicatas, a impressora pode ser informada em \"portaDuplicata\" (uma "
                                 "porta como LPT1 ou /dev/usb/lp0, ou fila:<nome da fila>), no talvo.ini ao lado do "
                                 "host ou na variável de ambiente TALVO_PORTA_DUPLICATA. O arquivo está em " +
                                 caminho + ".");
    }
  };
  tela.Abrir();
  for (size_t i = 0; i < blocos.size(); ++i) {
    // The page changes between blocks and not before the first, which avoids a blank leading page.
    if (i > 0) tela.Novapagina();
    for (size_t l = 0; l < blocos[i].size(); ++l)
      if (!blocos[i][l].empty()) tela.Imp(static_cast<int>(l) + 1, 1, blocos[i][l]);
  }
  tela.Fechar();
  // Closed without printing: nothing went out, nothing is marked.
  if (!tela.Saiu() || !marca || titulos.empty()) return;
  db::Database& base = DataModule_Library->Database1;
  // If a transaction is already open, the updates join it and its owner decides on the commit.
  // Otherwise one transaction covers the whole list, so a failure on the third title also undoes
  // the first two. Titles whose status is not 'G' are left as they are.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    for (double t : titulos)
      base.Session().ExecuteWith(
          "UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'"
          " WHERE SEQUENCIAL_TITULO_RECEBER = :t AND SITUACAO_DUPLICATA = 'G'",
          {{"t", t}});
    if (propria) base.Commit();
  } catch (...) {
    // The test avoids rolling back a transaction that has already ended; the original error still
    // reaches the caller.
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
}

// The pointer received is the address of the form pointer, not of the form, hence the two
// dereferences.
TF_Nota_Faturada& Form(void* p) { return **static_cast<TF_Nota_Faturada**>(p); }

}  // namespace

std::vector<std::string> BlocoDuplicataDranvik(TF_Nota_Faturada& f) { return Bloco(f, kDranvik); }

std::string ArquivoDuplicatas(const std::vector<std::vector<std::string>>& blocos) {
  std::string saida;
  auto linha = [&](const std::string& texto) {
    // Values below 128 are copied unchanged, which lets the escape sequences through. Other
    // characters become one code page byte, or '?' when there is none, so columns stay aligned.
    for (char32_t c : print::ParaU32(texto)) {
      if (c < 128) {
        saida += static_cast<char>(c);
      } else {
        const unsigned char b = print::CodigoPc850(c);
        saida += b ? static_cast<char>(b) : '?';
      }
    }
    saida += "\r\n";
  };
  // No form feed separates the blocks, so their line count alone advances the paper: two blocks
  // make 72 lines, plus the closing one.
  for (const auto& b : blocos)
    for (size_t i = 0; i < b.size(); ++i) linha(i == 0 ? "\x1b\x0f" + b[i] : b[i]);
  linha("\x1b\x12");
  return saida;
}

// The two flags select the UNION statement and allow the status update. The third layout has
// marking off, so it prints without changing any title.
void RegistraLayoutsDuplicataArquivo() {
  RegistraLayoutImpressao("ImprimeDuplicataDranvik", TipoImpressao::Duplicata,
                          LayoutImpressao([](void* p) { ImprimeArquivo(Form(p), kDranvik, false, true); }));
  RegistraLayoutImpressao("ImprimeDuplicataOstreva", TipoImpressao::Duplicata,
                          LayoutImpressao([](void* p) { ImprimeArquivo(Form(p), kOstreva, false, true); }));
  RegistraLayoutImpressao("ImprimeDuplicataGualtero", TipoImpressao::Duplicata,
                          LayoutImpressao([](void* p) { ImprimeArquivo(Form(p), kGualtero, true, false); }));
}
