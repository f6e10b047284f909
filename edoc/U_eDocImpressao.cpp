/*
 * Decides which selected electronic documents may be printed or previewed, has a print engine do
 * the work and turns the outcome into a message for the user. Query rows become Documento values,
 * each of which is then handed to the engine, refused, or left to a conference list, all gathered
 * in one Resultado. PDF output exports one file per document and merges them at the end, so
 * nothing is delivered until the merge succeeds. Nothing is kept between calls; everything travels
 * in the arguments and in the Resultado.
 */
#include "edoc/U_eDocImpressao.h"

#include "foundation/U_TALVO_Arquivos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace edocimpressao {

namespace {

// A column that the query lacks reads the same as a null one, so queries with different columns
// can share these readers.
std::string Texto(db::DataSet& q, const char* campo) {
  db::Field* f = q.FindField(campo);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
// The default covers both a missing column and a null. FORMA_EMISSAO is read with 1, the value the
// rules below treat as ordinary emission, so an unknown form never makes a document printable by
// itself.
int64_t Inteiro(db::DataSet& q, const char* campo, int64_t padrao = 0) {
  db::Field* f = q.FindField(campo);
  return f && !f->IsNull() ? f->AsInteger() : padrao;
}

// The separator depends on the text built so far, not on the position: "1" and "2" with "," give
// "1,2", while a leading empty item adds nothing.
std::string Junta(const std::vector<std::string>& itens, const std::string& separador) {
  std::string r;
  for (const auto& i : itens) r += (r.empty() ? "" : separador) + i;
  return r;
}

}  // namespace

// Reads the current row only and leaves the cursor where it is; the caller walks the query.
Documento Documento::DaSelecao(db::DataSet& q) {
  Documento d;
  d.id = Inteiro(q, "ID_NOTA_FISCAL");
  d.numero = Texto(q, "NUMERO_DOCUMENTO");
  // The choice rests on the column being present, not on its value: a null SERIE gives an empty
  // series and does not fall back to SERIE_DOCUMENTO.
  d.serie = q.FindField("SERIE") ? Texto(q, "SERIE") : Texto(q, "SERIE_DOCUMENTO");
  d.chave = Texto(q, "CHAVE_ACESSO");
  d.situacao = Texto(q, "SITUACAO");
  d.formaEmissao = static_cast<int>(Inteiro(q, "FORMA_EMISSAO", 1));
  d.xml = Texto(q, "ARQUIVO_NFE");
  d.tarjaCancelada = static_cast<int>(Inteiro(q, "NFE_TARJA_CANCELADA"));
  d.pdf = static_cast<int>(Inteiro(q, "IMPRIME_DOCUMENTO_PDF"));
  return d;
}

// The manual flag is filled only here; PreviewConhecimentos uses it to choose the conference list.
Documento Documento::DaSelecaoCTe(db::DataSet& q) {
  Documento d;
  d.id = Inteiro(q, "ID_CTE");
  d.numero = Texto(q, "NUMERO_DOCUMENTO");
  d.serie = Texto(q, "SERIE");
  d.chave = Texto(q, "CHAVE_ACESSO");
  d.situacao = Texto(q, "SITUACAO");
  d.formaEmissao = static_cast<int>(Inteiro(q, "FORMA_EMISSAO", 1));
  d.manual = static_cast<int>(Inteiro(q, "DOCUMENTO_MANUAL"));
  d.xml = Texto(q, "ARQUIVO_CTE");
  return d;
}

Documento Documento::DaSelecaoMDFe(db::DataSet& q) {
  Documento d;
  d.id = Inteiro(q, "ID_MDFE");
  d.numero = Texto(q, "NUMERO_MDFE");
  d.serie = Texto(q, "SERIE");
  d.chave = Texto(q, "CHAVE_ACESSO");
  d.situacao = Texto(q, "SITUACAO_MDFE");
  d.formaEmissao = static_cast<int>(Inteiro(q, "FORMA_EMISSAO", 1));
  d.xml = Texto(q, "ARQUIVO_MDFE");
  return d;
}

// Status "A" is enough, and so is any form other than 1: "C" with form 1 is not printable, "C"
// with form 5 is.
bool ImprimivelNFe(const Documento& d) { return d.situacao == "A" || d.formaEmissao != 1; }

// Preview is narrower than printing outside "A" and "C": status "D" with form 7 can be printed but
// not previewed, while form 5 passes both.
bool ImprimivelCTe(const std::string& situacao, int formaEmissao, bool preview) {
  if (situacao == "A" || situacao == "C") return true;
  return preview ? formaEmissao == 5 : formaEmissao != 1;
}

bool ImprimivelMDFe(const std::string& situacao, int formaEmissao) {
  return situacao == "E" || situacao == "A" || situacao == "C" || formaEmissao != 1;
}

// Starts at the row the cursor is on and ends past the last one, so the caller positions it before
// and again afterwards. "A" passes with any form, "D" and "P" only with a form other than 1: "P"
// with 1 is refused, "P" with 5 accepted. All refused numbers are gathered first, so the user sees
// them in one message before Abort.
void verificaSelecaoAutorizada(db::DataSet& selecao) {
  std::vector<std::string> recusadas;
  bool viu = false;
  for (; !selecao.Eof(); selecao.Next()) {
    viu = true;
    const std::string s = Texto(selecao, "SITUACAO");
    const int forma = static_cast<int>(Inteiro(selecao, "FORMA_EMISSAO", 1));
    if ((s != "A" && s != "D" && s != "P") || ((s == "D" || s == "P") && forma == 1))
      recusadas.push_back(Texto(selecao, "NUMERO_DOCUMENTO"));
  }
  if (!recusadas.empty()) {
    ui::MessageDlg("Não é permitido a impressão dos Documentos da(s) nota(s) " + Junta(recusadas, ",") +
                       " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas "
                       "em Contingência! ",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (!viu) {
    ui::MessageDlg("Atenção! Selecione uma nota para prosseguir! ", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
}

std::string MotorImpressaoArquivos::Junta(const std::vector<std::string>& arquivos, const std::string& nome) {
  return ::JuntaPdfs(arquivos, nome);
}

bool MotorImpressaoArquivos::ImprimeArquivo(const std::string& arquivo) { return ::ImprimeArquivo(arquivo); }

// Prints directly, document by document, or exports them all and prints one merged file. Failures
// do not leave as exceptions: erro is filled and naoImpressos lists what did not go out.
Resultado ImprimeDocumentos(const std::vector<Documento>& selecao, MotorImpressao& motor, const Opcoes& o) {
  Resultado r;
  if (selecao.empty()) return r;
  // The first document sets the mode for the whole selection.
  const bool modoPdf = selecao.front().pdf != 0;
  size_t i = 0;
  try {
    for (; i < selecao.size(); ++i) {
      const Documento& d = selecao[i];
      if (!ImprimivelNFe(d)) {
        // A cancelled document with the flag set is not refused but queued for the conference, and
        // counts as printed so that the final message does not report it as left out.
        if (d.situacao == "C" && d.tarjaCancelada == 1) {
          r.conferencia.push_back(d.id);
          r.algumImpresso = true;
        } else {
          r.naoImpressos.push_back(d.numero);
        }
        continue;
      }
      if (modoPdf) {
        // Folder and name are simply joined, so pastaTemporaria must end in a separator. Service
        // invoices are named by number, the others by access key.
        const std::string arquivo = o.pastaTemporaria + (o.paginaNFSe ? d.numero : d.chave) + ".pdf";
        motor.Exporta(d, o.paginaNFSe ? Especie::NFSe : Especie::NFe, arquivo);
        r.arquivos.push_back(arquivo);
      } else {
        motor.Imprime(d, o.paginaNFSe ? Especie::NFSe : Especie::NFe, o.impressora);
        r.algumImpresso = true;
      }
    }
    if (modoPdf && !r.arquivos.empty()) {
      r.arquivoJunto = motor.Junta(r.arquivos, "Danfe" + db::FormatDateTime("ddmmyyyyhhnnss", o.agora) + ".pdf");
      // The refusal becomes an exception so that the catch below does the accounting. By then i
      // equals the size of the selection, so its first loop lists every printable document and its
      // second finds nothing.
      if (!motor.ImprimeArquivo(r.arquivoJunto))
        throw std::runtime_error("O arquivo " + r.arquivoJunto + " não pôde ser enviado à impressora.");
      r.algumImpresso = true;
    }
  } catch (const std::exception& e) {
    r.erro = e.what();
    // PDF mode prints nothing before the merged file went out.
    if (modoPdf) {
      r.algumImpresso = !r.conferencia.empty();
      // Earlier exports never reached paper, so they are listed too. With three printable
      // documents and a failure at the second, i is 1: this loop adds the first and the next one
      // adds the other two. Non-printable ones before i were dealt with in the main loop and would
      // otherwise appear twice.
      for (size_t k = 0; k < i && k < selecao.size(); ++k)
        if (ImprimivelNFe(selecao[k])) r.naoImpressos.push_back(selecao[k].numero);
    }
    // In direct mode this is the only loop, since the documents before i have already been
    // printed.
    for (size_t k = i; k < selecao.size(); ++k)
      if (ImprimivelNFe(selecao[k]) || !(selecao[k].situacao == "C" && selecao[k].tarjaCancelada == 1))
        r.naoImpressos.push_back(selecao[k].numero);
    return r;
  }
  // Only the last document counts, as in RecusaConferenciaCancelada: "A" followed by a flagged "C"
  // sets this, the reverse order does not.
  const Documento& ultimo = selecao.back();
  r.imprimeCanceladaNaConferencia = ultimo.situacao == "C" && ultimo.tarjaCancelada == 1;
  return r;
}

// Non-printable documents are all sent to the conference list and none is refused. The merged file
// is returned in arquivoJunto, and algumImpresso here means that it is ready. The log may be
// empty.
Resultado PreviewDocumentos(const std::vector<Documento>& selecao, MotorImpressao& motor, const Opcoes& o,
                            const std::function<void(const std::string&)>& log) {
  Resultado r;
  auto escreve = [&](const std::string& t) {
    if (log) log(t);
  };
  escreve("Buscando documentos eletrônicos...");
  size_t i = 0;
  try {
    for (; i < selecao.size(); ++i) {
      const Documento& d = selecao[i];
      if (!ImprimivelNFe(d)) {
        r.conferencia.push_back(d.id);
        continue;
      }
      escreve(std::string(o.paginaNFSe ? "Realizando download da NFS-e " : "Realizando download da NF-e ") +
              d.numero + " ...");
      const std::string arquivo = o.pastaTemporaria + (o.paginaNFSe ? d.numero : d.chave) + ".pdf";
      motor.Exporta(d, o.paginaNFSe ? Especie::NFSe : Especie::NFe, arquivo);
      r.arquivos.push_back(arquivo);
    }
    if (!r.arquivos.empty()) {
      escreve("Donwload realizado com sucesso, abrindo arquivo ...");
      r.arquivoJunto = motor.Junta(r.arquivos, "Danfe" + db::FormatDateTime("ddmmyyyyhhnnss", o.agora) + ".pdf");
      r.algumImpresso = true;
    }
  } catch (const std::exception& e) {
    r.erro = e.what();
    // A single failed export or merge loses the whole preview, so every printable document is
    // listed, and the cleared name leaves the caller no file to open.
    for (size_t k = 0; k < selecao.size(); ++k)
      if (ImprimivelNFe(selecao[k])) r.naoImpressos.push_back(selecao[k].numero);
    r.arquivoJunto.clear();
  }
  return r;
}

// Each document goes straight to the printer. Engine exceptions are not caught here, so the caller
// gets the exception and no Resultado.
Resultado ImprimeConhecimentos(const std::vector<Documento>& selecao, Especie especie, MotorImpressao& motor,
                               const std::string& impressora) {
  Resultado r;
  for (const Documento& d : selecao) {
    const bool imprimivel = especie == Especie::MDFe ? ImprimivelMDFe(d.situacao, d.formaEmissao)
                                                      : ImprimivelCTe(d.situacao, d.formaEmissao, false);
    if (!imprimivel) {
      r.naoImpressos.push_back(d.numero);
      continue;
    }
    motor.Imprime(d, especie, impressora);
    r.algumImpresso = true;
  }
  return r;
}

// Works like PreviewDocumentos, with the preview rule for these documents and with manual ones
// kept in a conference list of their own.
Resultado PreviewConhecimentos(const std::vector<Documento>& selecao, MotorImpressao& motor, const Opcoes& o) {
  Resultado r;
  size_t i = 0;
  try {
    for (; i < selecao.size(); ++i) {
      const Documento& d = selecao[i];
      if (!ImprimivelCTe(d.situacao, d.formaEmissao, true)) {
        (d.manual != 0 ? r.conferenciaManual : r.conferencia).push_back(d.id);
        continue;
      }
      const std::string arquivo = o.pastaTemporaria + d.chave + ".pdf";
      motor.Exporta(d, Especie::CTe, arquivo);
      r.arquivos.push_back(arquivo);
    }
    if (!r.arquivos.empty()) {
      r.arquivoJunto = motor.Junta(r.arquivos, "Dactes" + db::FormatDateTime("ddmmyyyyhhnnss", o.agora) + ".pdf");
      r.algumImpresso = true;
    }
  } catch (const std::exception& e) {
    r.erro = e.what();
    r.arquivoJunto.clear();
    for (size_t k = 0; k < selecao.size(); ++k)
      if (ImprimivelCTe(selecao[k].situacao, selecao[k].formaEmissao, true)) r.naoImpressos.push_back(selecao[k].numero);
  }
  return r;
}

// One document comes back untouched, with its own declaration; several are wrapped in a single
// root, and none gives an empty one.
std::string LoteXml(const std::vector<std::string>& xmls) {
  if (xmls.size() == 1) return xmls.front();
  std::string lote = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote>";
  for (const std::string& xml : xmls) {
    // rfind limited to position 0 is a starts-with test; the three bytes of a UTF-8 mark are
    // skipped, then white space. A document with nothing else is left out.
    size_t inicio = xml.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    inicio = xml.find_first_not_of(" \t\r\n", inicio);
    if (inicio == std::string::npos) continue;
    // XML allows a declaration only at the very start, so each inner one is cut: "<?xml
    // version="1.0"?><a/>" adds just "<a/>". One that is never closed adds nothing.
    if (xml.compare(inicio, 5, "<?xml") == 0) {
      const size_t fim = xml.find("?>", inicio);
      inicio = fim == std::string::npos ? xml.size() : fim + 2;
    }
    lote.append(xml, inicio, std::string::npos);
  }
  return lote + "</lote>";
}

// A slash is added only when neither kind ends the folder; an empty folder gives the relative
// path.
std::string ModeloDanfePadrao(const std::string& pastaTemplates) {
  std::string pasta = pastaTemplates;
  if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
  return pasta + "Danfe/retrato.rtm";
}

bool RecusaConferenciaCancelada(const std::vector<Documento>& selecao) {
  return !selecao.empty() && selecao.back().situacao == "C" && selecao.back().tarjaCancelada == 0;
}

// The order of the tests matters: a failed run may still have printed something, so erro is looked
// at first, and the partial message must come before plain success. The flag is true for every
// outcome except complete success.
Mensagem MensagemResultado(const Resultado& r) {
  const std::string lista = Junta(r.naoImpressos, ", ");
  if (!r.erro.empty())
    return {"Falha na impressão dos documentos: " + r.erro + "\rOs Documentos " + lista + " não foram impressos.",
            true};
  if (!r.algumImpresso)
    return {"Os Documentos " + lista + " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!",
            true};
  if (!r.naoImpressos.empty())
    return {"Os Documentos " + lista +
                " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\rOS outros "
                "Documentos Selecionados foram impressos!",
            true};
  return {"Documentos impressos na impressora padrão!", false};
}

}  // namespace edocimpressao
