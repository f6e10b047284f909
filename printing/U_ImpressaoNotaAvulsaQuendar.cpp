/*
 * Prints the first invoice of the selection as ESC/P text on a continuous form and then marks it
 * printed. ImprimeNotaAvulsaQuendar opens the header query, binds the item query to its row and
 * hands both to Arquivo, which lays out the pages in memory as a list of lines. The bytes are
 * stored in a file, then sent raw to the printer, and the invoice is updated last. Line counts
 * alone keep the text in step with the paper, so a page has to come out at 36 lines even when
 * fields are null or blocks are empty.
 */
#include "printing/U_ImpressaoNotaAvulsaQuendar.h"

#include <QDir>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/print/EnvioBruto.h"
#include "platform/print/EscP.h"
#include "platform/print/Pagina.h"
#include "platform/sys/Settings.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "platform/sys/PrivateFiles.h"

using nota_saida::CompletaBrancos;
using nota_saida::Copia;
using nota_saida::Mascara;
using nota_saida::RetRec;

namespace {

const std::string kEsc = "\x1b";
// A page: 16 header lines, then either 12 lines of its item area closed by
// "A TRANSPORTAR" and 7 blanks, or (the last page) an item area of 14 lines
// and the 6 lines of the lower block; 36 lines either way.
constexpr int kLinhasDaArea = 12;
// The sums behind both areas: 16 + 12 + 1 + 7 = 36 for a page that continues, 16 + 14 + 6 = 36 for
// the last one. The 16 comes from Cabecalho, the 1 + 7 from Quebra and the 6 from Inferior, so
// changing one of them alone shifts all later text on the paper.
constexpr int kLinhasDaUltimaArea = 14;

// The inner join drops an invoice whose client row is missing; the outer joins keep one without a
// carrier or client type, and a missing carrier name reads 'O PROPRIO'. The order by key decides
// which invoice prints, since the caller uses the first row alone. TIPO_FRETE becomes '1' for 'C'
// and '2' for anything else, null included.
std::string SqlNota() {
  return "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SITUACAO, N.DATA_EMISSAO, N.DATA_SAIDA, N.TOTAL_PRODUTOS,"
         " N.VALOR_TOTAL, N.VALOR_FRETE FRETE, N.OBSERVACOES_CORPO OBSERVACAO_NOTA, N.QUANTIDADE_VOLUMES,"
         " N.ESPECIE_VOLUMES, N.PESO_BRUTO, N.PESO_LIQUIDO, DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,"
         " NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,"
         " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,"
         " T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
         " CL.TIPO_PESSOA, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"
         " CL.ENDERECO || ' ' || CL.NUMERO ENDERECO_CLIENTE, CL.BAIRRO BAIRRO_CLIENTE, CL.CGC CGC_CLIENTE,"
         " CL.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, CL.FONE FONE_CLIENTE, CL.CIDADE CIDADE_CLIENTE,"
         " CL.CEP CEP_CLIENTE, CL.UF UF_CLIENTE, TC.DESCRICAO RAMO_ATIVIDADE,"
         " TALVO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
         " TALVO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"
         " TALVO_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"
         " TALVO_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"
         " TALVO_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"
         " TALVO_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI"
         "  FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
         "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
         "   AND N.ORIGEM = 'M'"
         " ORDER BY N.SEQUENCIAL_NOTA_SAIDA";
}

// Items, then discounts, then the titles (one row per due date and value).
std::string SqlItens() {
  // ORDEM keeps the three blocks apart and CHAVE orders the rows inside each. Columns change
  // meaning with TIPO: on a discount VALOR_UNITARIO is the percentage and VALOR_TOTAL the amount;
  // on a title DESCRICAO is the due date ('C/APRES' when null) and VALOR_UNITARIO the title's
  // value. AreaDeItens needs the 'T' rows last to print their heading once.
  return "SELECT X.TIPO, X.DESCRICAO, X.QUANTIDADE, X.VALOR_UNITARIO, X.VALOR_TOTAL FROM ("
         " SELECT 1 ORDEM, NS.SEQUENCIAL_ITEM_NOTA_SERVICO CHAVE, 'I' TIPO, NS.DESCRICAO, NS.QUANTIDADE,"
         "        NS.VALOR_UNITARIO, NS.VALOR_TOTAL"
         "   FROM TALVO_MAT.ITEM_NOTA_SERVICO NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
         " UNION ALL"
         " SELECT 2, D.ID_NOTA_SAIDA_DESCONTO, 'D',"
         "        DECODE(D.TIPO_DESCONTO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',"
         "               'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', ''),"
         "        0, D.PERCENTUAL, D.VALOR"
         "   FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
         " UNION ALL"
         " SELECT 3, MIN(TR.SEQUENCIAL_TITULO_RECEBER), 'T',"
         "        NVL(TO_CHAR(TR.DATA_VENCIMENTO, 'DD/MM/YYYY'), 'C/APRES'), 0, NVL(TR.VALOR, 0), 0"
         "   FROM TALVO_FIN.TITULO_RECEBER TR WHERE TR.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
         "  GROUP BY TR.DATA_VENCIMENTO, TR.VALOR"
         ") X ORDER BY X.ORDEM, X.CHAVE";
}

std::string Campo(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
double Numero(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The file being written: its lines, the page state of the invoice.
class Arquivo {
 public:
  // Holds references only: both queries must stay open, and nota on its row, until Bytes returns.
  Arquivo(db::Query& nota, db::Query& itens) : nota_(nota), itens_(itens) {}

  // Good for one call per object, because linhas_ is never cleared. The number and the client's
  // document are worked out first since the header of every page reads them.
  std::string Bytes() {
    numero_ = Numero(nota_, "NOTA_SAIDA");
    const std::string tipo = Campo(nota_, "TIPO_PESSOA") == "J" ? "J" : "F";
    documento_ = nota_saida::DocumentoCliente(tipo, Campo(nota_, "CGC_CLIENTE"));
    Cabecalho(true);
    AreaDeItens();
    Inferior();
    std::string bytes;
    // Conversion to the code page comes after the columns are laid out. Blank lines get their CR
    // LF too, as each one is a paper feed.
    for (const std::string& l : linhas_) bytes += print::TextoWindows1252(l) + "\r\n";
    return bytes;
  }

 private:
  void Escreve(const std::string& l) { linhas_.push_back(l); }
  void PulaLinhas(int n) {
    for (int i = 0; i < n; ++i) Escreve("");
  }

  void Cabecalho(bool primeira) {
    // In ESC/P, ESC 0 and ESC 2 set the line spacing, and ESC G and ESC H switch double-strike on
    // and off around the number. Each command written alone still takes a line of its own, and
    // those lines are part of the header's 16.
    Escreve(kEsc + "0");
    Escreve(kEsc + "2");
    Escreve(kEsc + "G");
    Escreve(kEsc + "\x12" + Espacos(69) + RetRec(Mascara("#######0", numero_), 8));
    Escreve(kEsc + "H");
    Escreve("");
    Escreve(Espacos(60) + CompletaBrancos(Campo(nota_, "CODIGO_NATUREZA_OPERACAO"), 7));
    const db::Field& emissao = nota_.FieldByName("DATA_EMISSAO");
    // A null date still writes its line, so the fields below keep their rows.
    Escreve(Espacos(60) + (emissao.IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", emissao.AsDateTime())));
    PulaLinhas(2);
    Escreve(Espacos(8) + CompletaBrancos(Campo(nota_, "RAZAO_SOCIAL_CLIENTE"), 44) + Espacos(primeira ? 4 : 13) +
            Campo(nota_, "CEP_CLIENTE"));
    Escreve(Espacos(8) + CompletaBrancos(Campo(nota_, "ENDERECO_CLIENTE"), 35) + Espacos(13) +
            CompletaBrancos(Campo(nota_, "BAIRRO_CLIENTE"), 17));
    Escreve(Espacos(8) + CompletaBrancos(Campo(nota_, "CIDADE_CLIENTE"), 27) + Espacos(21) + Campo(nota_, "UF_CLIENTE"));
    Escreve(Espacos(8) + CompletaBrancos(documento_, 23) + Espacos(24) +
            CompletaBrancos(Campo(nota_, "INSCRICAO_ESTADUAL_CLIENTE"), 16));
    PulaLinhas(2);
  }

  // The page's item area is full: "A TRANSPORTAR", the form's blank tail and
  // the next page's header. A page always breaks when full, so no row runs
  // past its 36 lines.
  void Quebra() {
    // Expects exactly 12 lines used in the area. The flag only asks for a carry-in line;
    // Transporte writes it when another row follows.
    transporta_ = true;
    Escreve(kEsc + "\x12" + Espacos(5) + "A TRANSPORTAR" + Espacos(40) + RetRec(Mascara("##,###,##0.00", total_), 12));
    PulaLinhas(7);
    Cabecalho(false);
    linhasDaPagina_ = 0;
  }

  // Called before every row, and again after the break that moves the titles' heading. The
  // carry-in line counts as one of the page's 12, which leaves 11 for rows.
  void Transporte() {
    if (transporta_ && total_ != 0) {
      Escreve(Espacos(7) + "DE TRANSPORTE" + Espacos(40) + RetRec(Mascara("##,###,##0.00", total_), 12));
      total_ = 0;
      transporta_ = false;
      ++linhasDaPagina_;
    }
  }

  void AreaDeItens() {
    bool primeiroTitulo = true;
    for (itens_.First(); !itens_.Eof(); itens_.Next()) {
      const std::string tipo = Campo(itens_, "TIPO");
      Transporte();
      // The titles' heading never takes the area's last line: it and its
      // first title go on the next page together.
      if (tipo == "T" && primeiroTitulo && linhasDaPagina_ >= kLinhasDaArea - 1) {
        // At most 11 lines can be in use here, because the row that fills the twelfth breaks the
        // page itself. One blank is therefore written, and Quebra finds a full area.
        PulaLinhas(kLinhasDaArea - linhasDaPagina_);
        linhasDaPagina_ = kLinhasDaArea;
        Quebra();
        Transporte();
      }
      // Counts the row's own line; the titles' heading adds a second one below. With 10 lines
      // used, heading and first title bring the count to exactly 12.
      ++linhasDaPagina_;
      if (tipo == "I") {
        Escreve(Espacos(1) + RetRec(Mascara("#,###,##0", Numero(itens_, "QUANTIDADE")), 8) + Espacos(1) +
                CompletaBrancos(Campo(itens_, "DESCRICAO"), 38) + Espacos(1) +
                RetRec(Mascara("##,###,##0.0000", Numero(itens_, "VALOR_UNITARIO")), 9) + Espacos(2) +
                RetRec(Mascara("#,###,##0.00", Numero(itens_, "VALOR_TOTAL")), 10));
        total_ += Numero(itens_, "VALOR_TOTAL");
      } else if (tipo == "D") {
        const std::string texto = Campo(itens_, "DESCRICAO") + " (" +
                                  RetRec(Mascara("##0.00", Numero(itens_, "VALOR_UNITARIO")) + "%", 7) + " )";
        Escreve(Espacos(2) + CompletaBrancos(texto, 40) + Espacos(16) +
                RetRec(Mascara("##,###,##0.00", Numero(itens_, "VALOR_TOTAL")), 12));
      } else {
        if (primeiroTitulo) {
          Escreve(Espacos(12) + "VENCIMENTO(s):");
          ++linhasDaPagina_;
          primeiroTitulo = false;
        }
        Escreve(Espacos(13) + Campo(itens_, "DESCRICAO") + "  -  " +
                RetRec(Mascara("##,###,##0.00", Numero(itens_, "VALOR_UNITARIO")), 12));
      }
      // Breaks as soon as the twelfth line is written, even after the last row: twelve one-line
      // rows give a second page with a blank item area and the lower block.
      if (linhasDaPagina_ >= kLinhasDaArea) Quebra();
    }
    // The last page's item area takes its 14 lines, blanks after the rows.
    PulaLinhas(kLinhasDaUltimaArea - linhasDaPagina_);
  }

  // Both branches write three lines with the total on the third, and three blanks complete the
  // block's 6. The note is cut at 55, 110 and 165 characters: one of 120 prints as 55, 55 and 10,
  // and text past 165 is left out.
  void Inferior() {
    const std::string nota = JuntaLinhas(Campo(nota_, "OBSERVACAO_NOTA"));
    const std::string total = RetRec(Mascara("#,###,##0.00", Numero(nota_, "VALOR_TOTAL")), 12);
    if (!nota.empty()) {
      Escreve(Espacos(1) + Copia(nota, 1, 55));
      Escreve(Espacos(1) + CompletaBrancos(Copia(nota, 56, 55), 55));
      Escreve(Espacos(1) + CompletaBrancos(Copia(nota, 111, 55), 55) + Espacos(1) + total);
    } else {
      PulaLinhas(2);
      Escreve(Espacos(58) + total);
    }
    PulaLinhas(3);
  }

  db::Query& nota_;
  db::Query& itens_;
  std::vector<std::string> linhas_;
  double numero_ = 0, total_ = 0;
  std::string documento_;
  // Lines used in the current page's item area, the carry-in line and the titles' heading
  // included.
  int linhasDaPagina_ = 0;
  bool transporta_ = false;
};

// The deployment's printer: a port or device, or "fila:<queue>" for a queue
// of the print service.
print::DestinoBruto Destino() {
  std::string d = sys::DeploymentSetting("portaNotaQuendar");
  if (d.empty()) d = "LPT1";
  return print::DestinoDeTexto(d);
}

}  // namespace

// A new Arquivo for each call keeps page state from passing between invoices. It touches neither
// file nor printer, and moves the item query through to its end.
std::string ArquivoNotaQuendar(db::Query& nota, db::Query& itens) { return Arquivo(nota, itens).Bytes(); }

void ImprimeNotaAvulsaQuendar(void* /*dono*/, void* /*impressora*/) {
  const std::string caminho = QDir::current().filePath("Nota.txt").toStdString();
  // Written new and renamed over the name: a link left at Nota.txt is replaced, never followed.
  const auto guarda = [&caminho](const std::string& bytes) {
    // A failed write surfaces as a print error, and it is thrown before anything is sent or
    // updated.
    try {
      sys::WriteFileSafely(caminho, bytes);
    } catch (const sys::PrivateFileError& e) {
      throw print::ErroImpressao("Não foi possível gravar o arquivo de impressão " + caminho + ": " + e.what());
    }
  };
  db::Database& banco = DataModule_Library->Database1;
  db::Query q(&banco);
  q.SQL().SetText(SqlNota());
  q.Open();
  // An empty selection leaves the file empty and sends nothing.
  if (q.Eof()) {
    guarda("");
    return;
  }
  db::Query itens(&banco);
  itens.SQL().SetText(SqlItens());
  itens.ParamByName("SEQ_NOTA").SetValue(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  itens.Open();
  // The same bytes go to the file and to the printer; the file is not read back.
  const std::string bytes = ArquivoNotaQuendar(q, itens);
  guarda(bytes);

  // The bytes go out first; a failed send writes nothing back.
  print::EnviaBruto(bytes, Destino());

  // Under form control the stored number printed, and no number is written.
  const db::Value controle = LeConfiguracao("controla_formulario");
  // Only a stored 0 means no form control, and a null setting counts as controlled. So 0 writes
  // SITUACAO alone, while null or 1 also sets SERIE to 'U'.
  const bool semControle = !controle.IsNull() && controle.AsFloat() == 0;
  // The key comes from q, still on its first row, so the other selected invoices are not marked.
  // SITUACAO is not tested beforehand: an invoice already at 'I' prints and is written again.
  const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
  db::Query grava(&banco);
  grava.SQL().SetText(semControle
                          ? "UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :chave"
                          : "UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'U'"
                            " WHERE SEQUENCIAL_NOTA_SAIDA = :chave");
  grava.ParamByName("chave").SetAsFloat(chave);
  grava.ExecSQL();
  q.Close();
}

void RegistraLayoutNotaAvulsaQuendar() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaQuendar", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaQuendar));
}
