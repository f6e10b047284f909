#include "platform/sys/PortaSerial.h"

#include <QSerialPort>
#include <stdexcept>

namespace sys {

void DivisorPacotes::Alimenta(const std::string& bytes, const std::function<void(const std::string&)>& pacote) {
  buffer_ += bytes;
  for (;;) {
    const size_t i = buffer_.find(inicio_);
    if (i == std::string::npos) {
      // Keep only what may still begin a start string.
      const size_t manter = std::min(buffer_.size(), inicio_.size() > 0 ? inicio_.size() - 1 : 0);
      buffer_.erase(0, buffer_.size() - manter);
      return;
    }
    const size_t f = buffer_.find(fim_, i + inicio_.size());
    if (f == std::string::npos) {
      buffer_.erase(0, i);
      return;
    }
    const std::string texto = buffer_.substr(i + inicio_.size(), f - i - inicio_.size());
    buffer_.erase(0, f + fim_.size());
    if (pacote) pacote(texto);
  }
}

void AplicaParametros(ConfiguracaoPorta& c, const std::string& porta, double velocidade, double bitsDados,
                      double bitsParada, const std::string& paridade, const std::string& fluxo) {
  c.porta = porta;
  for (int v : {2400, 4800, 9600, 14400, 19200, 38400})
    if (velocidade == v) c.velocidade = v;
  for (int b : {5, 6, 7, 8})
    if (bitsDados == b) c.bitsDados = b;
  c.parada = bitsParada == 1     ? ConfiguracaoPorta::Parada::Um
             : bitsParada == 1.5 ? ConfiguracaoPorta::Parada::UmEMeio
                                 : ConfiguracaoPorta::Parada::Dois;
  using P = ConfiguracaoPorta::Paridade;
  c.paridade = paridade == "Nenhum" ? P::Nenhuma
               : paridade == "Par"  ? P::Par
               : paridade == "Ímpar" ? P::Impar
               : paridade == "Marca" ? P::Marca
                                     : P::Espaco;
  using F = ConfiguracaoPorta::Fluxo;
  if (fluxo == "Nenhum") c.fluxo = F::Nenhum;
  else if (fluxo == "Hardware") c.fluxo = F::Hardware;
  else if (fluxo == "Software") c.fluxo = F::Software;
}

PortaSerial::PortaSerial() = default;

PortaSerial::~PortaSerial() { Fecha(); }

void PortaSerial::DefinePacote(const std::string& inicio, const std::string& fim) { divisor_ = DivisorPacotes(inicio, fim); }

bool PortaSerial::Aberta() const { return porta_ && porta_->isOpen(); }

void PortaSerial::Abre() {
  Fecha();
  porta_ = std::make_unique<QSerialPort>();
  porta_->setPortName(QString::fromStdString(Configuracao.porta));
  porta_->setBaudRate(Configuracao.velocidade);
  porta_->setDataBits(static_cast<QSerialPort::DataBits>(Configuracao.bitsDados));
  using P = ConfiguracaoPorta::Paridade;
  switch (Configuracao.paridade) {
    case P::Nenhuma: porta_->setParity(QSerialPort::NoParity); break;
    case P::Par: porta_->setParity(QSerialPort::EvenParity); break;
    case P::Impar: porta_->setParity(QSerialPort::OddParity); break;
    case P::Marca: porta_->setParity(QSerialPort::MarkParity); break;
    case P::Espaco: porta_->setParity(QSerialPort::SpaceParity); break;
  }
  using S = ConfiguracaoPorta::Parada;
  porta_->setStopBits(Configuracao.parada == S::Um        ? QSerialPort::OneStop
                      : Configuracao.parada == S::UmEMeio ? QSerialPort::OneAndHalfStop
                                                          : QSerialPort::TwoStop);
  using F = ConfiguracaoPorta::Fluxo;
  porta_->setFlowControl(Configuracao.fluxo == F::Hardware   ? QSerialPort::HardwareControl
                         : Configuracao.fluxo == F::Software ? QSerialPort::SoftwareControl
                                                             : QSerialPort::NoFlowControl);
  divisor_.Limpa();
  if (!porta_->open(QIODevice::ReadWrite)) {
    const std::string motivo = porta_->errorString().toStdString();
    porta_.reset();
    throw std::runtime_error("Porta " + Configuracao.porta + ": " + motivo);
  }
  // DTR and RTS stay off, as the readers expect.
  porta_->setDataTerminalReady(false);
  porta_->setRequestToSend(false);
  QObject::connect(porta_.get(), &QSerialPort::readyRead, porta_.get(), [this] {
    const QByteArray b = porta_->readAll();
    divisor_.Alimenta(std::string(b.constData(), static_cast<size_t>(b.size())), OnPacote);
  });
  if (OnEstado) OnEstado(true);
}

void PortaSerial::Fecha() {
  if (!porta_) return;
  const bool estava = porta_->isOpen();
  porta_->close();
  porta_.reset();
  if (estava && OnEstado) OnEstado(false);
}

}  // namespace sys
